/*
 * Pure decisions on values passed in: nothing here reads the store or touches a scene object.
 * Callers gather the counts and effects, and a nullopt text tells them to leave the field as it
 * is.
 */
#include "menu/UnlockRules.h"

GarageArrows GarageArrowsFor(int currentCar, int carCount) {
    GarageArrows a;
    // Of 5 cars, car 0 gets only next, car 4 only previous.
    a.previous = currentCar != 0;
    a.next = currentCar == 0 || currentCar != carCount - 1;
    return a;
}

std::string AdCountText(int watched, int needed) {
    return std::to_string(watched) + "/" + std::to_string(needed);
}

std::optional<std::string> CarUnlockInfoText(int watched, int needed) {
    const int remaining = needed - watched;
    if (remaining == 1) return "Watch 1\nMore AD To\nUnlock Car";
    if (remaining >= 2) return "Watch " + std::to_string(remaining) + "\nADs To\nUnlock Car";
    return std::nullopt;
}

std::optional<std::string> StoreItemInfoText(int watched, int needed, const std::string& itemName) {
    // With 5 needed, 4 watched leaves 1, 5 gives "DONE!", and 6 leaves -1 and returns nullopt.
    const int remaining = needed - watched;
    if (remaining == 1) return "Watch only 1 More AD To\n" + itemName;
    if (remaining == 0) return "DONE!";
    if (remaining >= 2) return "Watch " + std::to_string(remaining) + " ADs To\n" + itemName;
    return std::nullopt;
}

std::array<bool, 4> StoreButtonStates(const StoreEffects& e) {
    const bool everything = e.removeAds != 0 && e.allLevelsUnlocked && e.allCarsUnlocked;
    return {e.removeAds != 1, !e.allLevelsUnlocked, !e.allCarsUnlocked, !everything};
}

bool AllLevelsUnlocked(const std::array<int, 5>& lockedLevels, int beginnerLastLevel, int expertLastLevel) {
    // The locked level must lie beyond the last index: with a last level of 49, 49 fails and 50
    // passes. The other four modes share the expert limit.
    if (lockedLevels[0] <= beginnerLastLevel) return false;
    for (size_t mode = 1; mode < lockedLevels.size(); ++mode)
        if (lockedLevels[mode] <= expertLastLevel) return false;
    return true;
}

std::string StoreResultText(int item) {
    switch (item) {
    case 0:
        return "Congratulations!\n Ads Removed";
    case 1:
        return "Congratulations!\n All levels Unlocked";
    case 2:
        return "Congratulations!\n All Cars Unlocked";
    case 3:
        return "Congratulations!\n Everything Unlocked";
    default:
        return "";
    }
}
