// Showing the level group of a run and refreshing the parking-base textures.
#include "gameplay/LevelDesignManager.h"

#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelDesignDetails.h"
#include "gameplay/ParkingDirectionPointerManager.h"
#include "gameplay/ParkingPointController.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/Material.h"

// Swaps the scene's level groups and varies two shared materials. CreateLevel hides the group held
// in currentActiveLevelObjs, looks up the next by mode and number, then prepares its finish line,
// parking spot and, through the current GamePlayManager, the direction pointer. SetBaseTextures
// works apart from that path, so showing a level doesn't change the textures.
std::vector<std::string> TexturePool(const std::vector<std::string>& group, const std::string& current) {
    std::vector<std::string> pool;
    for (const std::string& name : group)
        if (name != current) pool.push_back(name);
    return pool;
}

namespace {
// Rebuilds `pool` from `group` and gives `base` one of its textures at random; an empty pool leaves
// the base as it is.
void ChangeBase(Material* base, const std::vector<std::string>& group, std::vector<std::string>& pool) {
    pool = TexturePool(group, base ? base->mainTexture : std::string());
    // A group holding just the texture already shown gives an empty pool, and there is then no
    // index to draw.
    if (!base || pool.empty()) return;
    // The draw is used directly as an index, so it relies on Range leaving out its upper bound: a
    // pool of 2 must give 0 or 1.
    base->mainTexture = pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
}
} // namespace

void LevelDesignManager::SetBaseTextures() {
    ChangeBase(parkingBase1.get(), textureGroup1, texturePool1);
    ChangeBase(parkingBase2.get(), textureGroup2, texturePool2);
}

const std::vector<LevelDesignDetails*>& LevelDesignManager::LevelGroupsOf(GameModes mode) const {
    return UsesExpertLevels(mode) ? allExpertLevelDesignDetails : allLevelDesignDetails;
}

LevelDesignDetails* LevelDesignManager::LevelGroup(GameModes mode, int levelNumber) const {
    const auto& groups = LevelGroupsOf(mode);
    // With 6 groups, numbers 0 to 5 pass, while -1 and 6 give nullptr. Callers must check the
    // result.
    if (levelNumber < 0 || levelNumber >= static_cast<int>(groups.size())) return nullptr;
    return groups[static_cast<size_t>(levelNumber)];
}

void LevelDesignManager::CreateLevel(int levelNumber, bool shouldParkReverse, GameModes current_mode) {
    // Hiding comes first because the next line overwrites the only pointer used to hide the old
    // group.
    DisableCurrentLevelObjects();
    currentActiveLevelObjs = LevelGroup(current_mode, levelNumber);
    if (!currentActiveLevelObjs) {
        Log::Error("LevelDesignManager: " + ModeName(current_mode) + " has no level group " +
                   std::to_string(levelNumber));
        return;
    }
    // The line is set on each call, since a group shared between modes keeps the state its last
    // run left, and before the group is activated, so it doesn't appear briefly in the wrong mode.
    if (GameObject* line = currentActiveLevelObjs->finishLine)
        line->SetActive(current_mode == GameModes::aiMultiplayer);
    currentActiveLevelObjs->gameObject()->SetActive(true);
    ParkingPointController* spot = currentActiveLevelObjs->parkingPointController;
    if (!spot) {
        Log::Error("LevelDesignManager: level group " + std::to_string(levelNumber) + " has no parking spot");
        // The group stays shown on this path, and the pointer keeps its earlier target.
        return;
    }
    // Clears what the last run left on the spot, so a car is judged only after it enters the
    // trigger again.
    spot->ResetConditions();
    spot->SetReverseParkSign(shouldParkReverse);
    GamePlayManager* run = GamePlayManager::instance.Get();
    if (run && run->parkingDirectionPointerManager)
        run->parkingDirectionPointerManager->lookAtTarget = spot->transform();
}

void LevelDesignManager::DisableCurrentLevelObjects() {
    // The pointer is kept, so the group's name is still reported after it is hidden.
    if (currentActiveLevelObjs) currentActiveLevelObjs->gameObject()->SetActive(false);
}

void LevelDesignManager::Describe(TypeBuilder<LevelDesignManager>& t) {
    t.Op("SetBaseTextures", &LevelDesignManager::SetBaseTextures);
    t.Op("DisableCurrentLevelObjects", &LevelDesignManager::DisableCurrentLevelObjects);
    t.Property("currentActiveLevelObjs", [](const LevelDesignManager& m) -> Value {
        return m.currentActiveLevelObjs ? m.currentActiveLevelObjs->gameObject()->name : std::string();
    });
    t.Property("parkingBase1Texture", [](const LevelDesignManager& m) -> Value {
        return m.parkingBase1 ? m.parkingBase1->mainTexture : std::string();
    });
    t.Property("parkingBase2Texture", [](const LevelDesignManager& m) -> Value {
        return m.parkingBase2 ? m.parkingBase2->mainTexture : std::string();
    });
}

PARKYARD_REGISTER(LevelDesignManager);
