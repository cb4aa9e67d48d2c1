// The garage's and the rewarded store's decisions as plain functions over plain values: when a car is
// available, the browse arrows, the unlock texts, the store's button texts and states, and when every
// level of every mode is open.
#pragma once

#include <array>
#include <optional>
#include <string>

// A car becomes available on display once the adverts it needs, less those watched for it, are 0 or
// fewer (a car needing 0 or fewer is free).
inline bool CarAvailableByAdverts(int needed, int watched) {
    return needed - watched <= 0;
}

struct GarageArrows {
    bool previous = false;
    bool next = false;
};
// Previous away from the first car; next on the first car, and otherwise away from the last.
GarageArrows GarageArrowsFor(int currentCar, int carCount);

// watched + "/" + needed, as the counters show it ("2/5").
std::string AdCountText(int watched, int needed);
// The car unlock panel's info text: "Watch 1\nMore AD To\nUnlock Car" with one advert to go,
// "Watch " + n + "\nADs To\nUnlock Car" with two or more; nullopt (the field keeps its text) otherwise.
std::optional<std::string> CarUnlockInfoText(int watched, int needed);
// A store item's info text: "Watch only 1 More AD To\n" + name with one to go, "DONE!" when the count
// is reached, "Watch " + n + " ADs To\n" + name with two or more; nullopt past the number.
std::optional<std::string> StoreItemInfoText(int watched, int needed, const std::string& itemName);

// What already holds of the four store items' effects.
struct StoreEffects {
    int removeAds = 0; // "RemoveAds" as stored
    bool allLevelsUnlocked = false;
    bool allCarsUnlocked = false;
};
// The four item buttons' interactable states, by item: no forced adverts while "RemoveAds" is not 1,
// all levels and all cars while theirs do not hold, everything while any of the three is missing.
std::array<bool, 4> StoreButtonStates(const StoreEffects& effects);

// Every mode's locked level lies past its last level (the level data's table size less 1): the five
// modes' keys in the order beginner, expert, reverse expert, time trial, AI race.
bool AllLevelsUnlocked(const std::array<int, 5>& lockedLevels, int beginnerLastLevel, int expertLastLevel);

// The pop-up text of store item 0 … 3; empty for any other.
std::string StoreResultText(int item);
