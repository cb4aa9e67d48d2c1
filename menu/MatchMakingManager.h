// The matchmaking panel: it dresses the AI race as a match against another player. Each time the
// panel opens it searches for 3 to 5 s, draws a name and a country from the name list, shows them
// with "Starting Match..." and 2 s later starts the race through the menu controller.
#pragma once

#include "menu/MatchMakingRules.h"

#include "platform/engine/Behaviour.h"

#include <string>
#include <vector>

class Image;
class Text;

class MatchMakingManager : public Behaviour {
    PARKYARD_BEHAVIOUR(MatchMakingManager)
public:
    int currentLevelToPlay = 1; // set by the menu controller before it opens the panel
    Opponent currentOpponent;
    Image* playerFlag = nullptr;
    Text* playerNameField = nullptr;
    Image* opponentFlag = nullptr;
    Text* opponentNameField = nullptr;
    GameObject* flagIterateAnimObj = nullptr; // the cycling flags while searching
    Text* statusText = nullptr;
    std::vector<std::string> allFlagSprites; // texture names in OpponentCountry order
    std::string textFile;
    std::vector<std::string> rows;
    OpponentNameTable allOpponentsData;

    void Awake() override;
    void OnEnable() override;

    void ReadAINAmesFromCSV();
    void SetInfoAndGetOpponent();
    void GetRandomOpponent();
    void StartMultiplayerLevel();

    static void Describe(TypeBuilder<MatchMakingManager>& t);

private:
    void ShowFlag(Image* target, int country) const;
};

// Steps its image through the flags while the search runs.
class FlagCycle : public Behaviour {
    PARKYARD_BEHAVIOUR(FlagCycle)
public:
    std::vector<std::string> flags;
    float interval = 0.12f; // seconds per flag

    void OnEnable() override;
    void Update() override;

private:
    float shownFor_ = 0.0f;
    size_t index_ = 0;
};
