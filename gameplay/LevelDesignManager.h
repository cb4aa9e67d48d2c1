// Holds every level group of the scene and shows the one being played, resetting its parking spot
// and pointing the direction arrow at it; gives the two shared parking-base materials a fresh look.
#pragma once

#include "core/GameModes.h"

#include "platform/engine/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

class LevelDesignDetails;
class Material;

// The textures of `group` that a base showing `current` may change to: every name but `current`,
// in group order.
std::vector<std::string> TexturePool(const std::vector<std::string>& group, const std::string& current);

class LevelDesignManager : public Behaviour {
    PARKYARD_BEHAVIOUR(LevelDesignManager)
public:
    std::shared_ptr<Material> parkingBase1; // shared by every parking base; its main texture changes
    std::shared_ptr<Material> parkingBase2;
    std::vector<std::string> textureGroup1; // texture names the first base may show
    std::vector<std::string> textureGroup2;
    std::vector<std::string> texturePool1; // working lists, rebuilt on each texture change
    std::vector<std::string> texturePool2;
    std::vector<LevelDesignDetails*> allLevelDesignDetails;       // beginner; index = level number
    std::vector<LevelDesignDetails*> allExpertLevelDesignDetails; // every other mode
    LevelDesignDetails* currentActiveLevelObjs = nullptr;         // the group shown; none before the first

    // Each base changes to a random texture of its group other than the one it shows; a base whose
    // pool comes out empty stays.
    void SetBaseTextures();
    // Shows group `levelNumber` of the mode's array in place of the current one, resets its spot,
    // shows its reverse sign when `shouldParkReverse`, shows its finish line only in the AI race and
    // aims the direction pointer at it. A number without a group is logged and leaves no group shown.
    void CreateLevel(int levelNumber, bool shouldParkReverse, GameModes current_mode);
    void DisableCurrentLevelObjects();
    // The mode's array of level groups.
    const std::vector<LevelDesignDetails*>& LevelGroupsOf(GameModes mode) const;
    // Entry `levelNumber` of the mode's array; nullptr when there is none.
    LevelDesignDetails* LevelGroup(GameModes mode, int levelNumber) const;

    static void Describe(TypeBuilder<LevelDesignManager>& t);
};
