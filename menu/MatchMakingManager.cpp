/*
 * Plays out a search for an opponent as a chain of timed calls: SetInfoAndGetOpponent schedules
 * GetRandomOpponent, which schedules StartMultiplayerLevel. Awake reads the names that the draw
 * picks from. Both players' names are also written to the statics of the core menu class, which
 * outlast this panel's fields. FlagCycle runs beside the chain and knows nothing of its result.
 */
#include "menu/MatchMakingManager.h"

#include "core/MainMenuManager.h"
#include "menu/MainMenuManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void MatchMakingManager::Awake() {
    ReadAINAmesFromCSV();
}

void MatchMakingManager::OnEnable() {
    SetInfoAndGetOpponent();
}

void MatchMakingManager::ReadAINAmesFromCSV() {
    std::optional<std::string> text = Resources::LoadText("Top200Names");
    if (!text)
        Log::Warning("MatchMakingManager: no name list \"Top200Names\"; opponents keep the default name");
    // A missing list goes on as empty text, so the table is still built and the draw can fall back
    // on the shared name.
    textFile = text.value_or("");
    rows = SplitAt(textFile, '\n');
    allOpponentsData = NamesPerCountry(rows);
    for (const OpponentRandomNames& names : allOpponentsData)
        if (DrawableNameCount(names) < kDrawableNames && text)
            Log::Warning("MatchMakingManager: the name list has " + std::to_string(names.randomNames.size()) +
                         " names for " + std::string(EnumName(names.opponentcountry).value_or("?")) +
                         "; draws stay within them");
}

void MatchMakingManager::SetInfoAndGetOpponent() {
    ShowFlag(playerFlag, static_cast<int>(OpponentCountry::England));
    if (playerNameField) {
        playerNameField->text = "Player1";
        ::MainMenuManager::playerName = playerNameField->text;
    } else {
        ::MainMenuManager::playerName = "Player1";
    }
    if (flagIterateAnimObj) flagIterateAnimObj->SetActive(true);
    if (opponentNameField) opponentNameField->text = "?";
    // opening the panel again restarts the search: one pending draw only
    CancelInvoke("GetRandomOpponent");
    Invoke("GetRandomOpponent", Random::Range(3.0f, 5.0f));
}

void MatchMakingManager::GetRandomOpponent() {
    if (flagIterateAnimObj) flagIterateAnimObj->SetActive(false);
    // One number serves as enum value, flag index and table row, so the flags and the rows of the
    // name list must keep the order of OpponentCountry.
    int country = Random::Range(0, kOpponentCountryCount);
    currentOpponent.country = static_cast<OpponentCountry>(country);
    ShowFlag(opponentFlag, country);
    const OpponentRandomNames& names = allOpponentsData[static_cast<size_t>(country)];
    // Drawn over the full range and folded into the names at hand further down: a draw of 5 among
    // 3 names gives 5 % 3 = 2, the third name.
    int r = Random::Range(0, kDrawableNames);
    if (int count = DrawableNameCount(names); count == 0) {
        Log::Warning("MatchMakingManager: no names for " +
                     std::string(EnumName(currentOpponent.country).value_or("?")) +
                     "; the opponent keeps the name " + ::MainMenuManager::opponentName);
        // The shared name may be the one an earlier match drew, not only the default.
        currentOpponent.name = ::MainMenuManager::opponentName;
    } else {
        // a short line is drawn within its own names
        currentOpponent.name = names.randomNames[static_cast<size_t>(r % count)];
    }
    if (opponentNameField) opponentNameField->text = currentOpponent.name;
    ::MainMenuManager::opponentName = currentOpponent.name;
    if (statusText) statusText->text = "Starting Match...";
    Invoke("StartMultiplayerLevel", 2.0f);
}

void MatchMakingManager::StartMultiplayerLevel() {
    // Looked up only now, because the menu may have gone during the delay; without it the race is
    // not started.
    menu::MainMenuManager* menu = menu::MainMenuManager::Instance();
    if (!menu) {
        Log::Error("MatchMakingManager: no menu controller to start level " +
                   std::to_string(currentLevelToPlay));
        return;
    }
    menu->StartMultiplayerGame(currentLevelToPlay);
}

void MatchMakingManager::ShowFlag(Image* target, int country) const {
    // A country without a sprite leaves the flag as it was.
    if (target && country >= 0 && country < static_cast<int>(allFlagSprites.size()))
        target->sprite = allFlagSprites[static_cast<size_t>(country)];
}

void MatchMakingManager::Describe(TypeBuilder<MatchMakingManager>& t) {
    t.Field("currentLevelToPlay", &MatchMakingManager::currentLevelToPlay);
    t.Property("opponentName", [](const MatchMakingManager& m) -> Value { return m.currentOpponent.name; });
    t.Property("opponentCountry", [](const MatchMakingManager& m) -> Value {
        return std::string(EnumName(m.currentOpponent.country).value_or("?"));
    });
    t.Op("ReadAINAmesFromCSV", &MatchMakingManager::ReadAINAmesFromCSV);
    t.Op("SetInfoAndGetOpponent", &MatchMakingManager::SetInfoAndGetOpponent);
    t.Op("GetRandomOpponent", &MatchMakingManager::GetRandomOpponent);
    t.Op("StartMultiplayerLevel", &MatchMakingManager::StartMultiplayerLevel);
}

PARKYARD_REGISTER(MatchMakingManager);

void FlagCycle::OnEnable() {
    // Only the time restarts. index_ is kept, so the flags carry on from where they last stopped.
    shownFor_ = 0.0f;
}

void FlagCycle::Update() {
    if (flags.empty()) return;
    Image* image = GetComponent<Image>();
    if (!image) return;
    // Unscaled time keeps the flags turning even when the time scale is 0.
    shownFor_ += Time::unscaledDeltaTime();
    if (shownFor_ >= interval) {
        // The surplus is dropped: at an interval of 0.12 s, a frame of 0.5 s still moves on by one
        // flag.
        shownFor_ = 0.0f;
        index_ = (index_ + 1) % flags.size();
    }
    // The modulo keeps the index in range if the list has become shorter: 5 with 3 flags reads
    // flag 2.
    image->sprite = flags[index_ % flags.size()];
}

PARKYARD_REGISTER(FlagCycle);
