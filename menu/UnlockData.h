// The two data assets behind the adverts that unlock things in the menu: how many rewarded adverts
// each garage car needs, and the rewarded store's four items with their names and numbers. Both are
// read from JSON text resources of the assets folder ("CarsUnlockingData", "RewardedStoreData"), so a
// designer changes them without a build. A file that cannot be used is reported line by line and
// the game goes on with safe values: the first car free, every other need the record's default.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct CarInformation {
    int carID = 0;               // the car's identifier for the data author; lookups go by position
    int numberOfAdsToUnlock = 5; // 0 or fewer: available the first time it is shown
};

class CarsUnlockingData_SO {
public:
    std::vector<CarInformation> allCarsInfo; // car n uses entry n, in garage order

    // Entry `car`, or a record of defaults for a car the table lacks.
    CarInformation Of(int car) const;
};

struct ItemInformation {
    int rewardItemID = 0;                      // the item's identifier for the data author
    std::string rewardItemName = "Remove Ads"; // shown in the item button's info text
    int numberOfAdsToUnlock = 5;
};

class RewardedStoreData_SO {
public:
    static constexpr int kItemCount = 4;       // no forced adverts, all levels, all cars, everything
    std::vector<ItemInformation> allItemsInfo; // item n uses entry n

    ItemInformation Of(int item) const;
};

template <class Data> struct DataRead {
    Data data;
    std::vector<std::string> errors; // one line per problem, naming the source
};

// The cars table of `text` for a garage of `carCount` cars. Each entry holds "carID" and
// "numberOfAdsToUnlock" (an integer within -1000 … 1000). A text that cannot be read gives the safe
// table; a table of another length is an error, and the cars past its end (or its entries past the
// last car) fall back to defaults (or are left out).
DataRead<CarsUnlockingData_SO> ReadCarsUnlockingData(std::string text, const std::string& source,
                                                     int carCount);
// The four store items of `text`: "rewardItemID", "rewardItemName" (not empty) and
// "numberOfAdsToUnlock" (1 … 1000: an item needing none could never be earned). A text that cannot
// be read gives four items of defaults named after what they grant.
DataRead<RewardedStoreData_SO> ReadRewardedStoreData(std::string text, const std::string& source);

// The tables from their resources; every problem is logged as an error line.
std::shared_ptr<CarsUnlockingData_SO> LoadCarsUnlockingData(int carCount);
std::shared_ptr<RewardedStoreData_SO> LoadRewardedStoreData();

// What the game uses when a table cannot be read.
CarsUnlockingData_SO SafeCarsUnlockingData(int carCount);
RewardedStoreData_SO SafeRewardedStoreData();
