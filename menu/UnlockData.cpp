/*
 * Builds the two unlock tables from JSON text, with a complete safe table to fall back on.
 * LoadTable fetches the resource and passes its text to a Read function, which walks it with
 * JsonReader, gathers the entries in a local vector and asks reader.Finish for an error only at
 * the end. The Read functions return their errors instead of logging them; LoadTable does the
 * logging. Callers look entries up by position through Of, so the order of entries carries meaning
 * and the id fields do not take part.
 */
#include "menu/UnlockData.h"

#include "platform/engine/Log.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/Resources.h"

#include <string_view>
#include <utility>

namespace {

// Each member read below through Field is also named in these lists; keep the two in step when a
// field is added.
constexpr std::string_view kCarsMembers[] = {"allCarsInfo"};
constexpr std::string_view kCarMembers[] = {"carID", "numberOfAdsToUnlock"};
constexpr std::string_view kStoreMembers[] = {"allItemsInfo"};
constexpr std::string_view kItemMembers[] = {"rewardItemID", "rewardItemName", "numberOfAdsToUnlock"};

// What each store item grants, for a table that cannot be read.
const char* const kItemNames[RewardedStoreData_SO::kItemCount] = {"Remove Ads", "All Levels", "All Cars",
                                                                  "Everything"};

// How the safe tables read in the log.
constexpr const char* kSafeCars = "using the safe table (the first car free, the others 5 adverts)";
// The 5 in these log texts is written by hand, while the safe tables take it from the record's
// default; change them together.
constexpr const char* kSafeItems = "using the safe table (four items of 5 adverts each)";

// A table from its text resource, each problem logged as an error line; the safe table without one.
template <class Data, class Safe, class Read>
std::shared_ptr<Data> LoadTable(const char* resource, const char* safeWords, Safe safe, Read read) {
    // The safe table comes as a callable and is built here only when the resource is missing. A
    // text that is present but unreadable gets its fallback inside read, so both paths return a
    // usable table.
    std::optional<std::string> text = Resources::LoadText(resource);
    if (!text) {
        Log::Error(std::string(resource) + ": the data file is missing; " + safeWords);
        return std::make_shared<Data>(safe());
    }
    DataRead<Data> r = read(std::move(*text), resource);
    for (const std::string& e : r.errors)
        Log::Error(e);
    return std::make_shared<Data>(std::move(r.data));
}

} // namespace

// The default record carries the number asked for: with 3 entries, Of(2) is the last entry and
// Of(3) gives carID 3 with a need of 5.
CarInformation CarsUnlockingData_SO::Of(int car) const {
    if (car < 0 || car >= static_cast<int>(allCarsInfo.size())) {
        CarInformation defaults;
        defaults.carID = car;
        return defaults;
    }
    return allCarsInfo[static_cast<size_t>(car)];
}

ItemInformation RewardedStoreData_SO::Of(int item) const {
    if (item < 0 || item >= static_cast<int>(allItemsInfo.size())) {
        ItemInformation defaults;
        defaults.rewardItemID = item;
        return defaults;
    }
    return allItemsInfo[static_cast<size_t>(item)];
}

// For 3 cars the needs are 0, 5 and 5; a count of 0 or less gives an empty table.
CarsUnlockingData_SO SafeCarsUnlockingData(int carCount) {
    CarsUnlockingData_SO data;
    for (int i = 0; i < carCount; ++i)
        data.allCarsInfo.push_back({i, i == 0 ? 0 : CarInformation{}.numberOfAdsToUnlock});
    return data;
}

RewardedStoreData_SO SafeRewardedStoreData() {
    RewardedStoreData_SO data;
    for (int i = 0; i < RewardedStoreData_SO::kItemCount; ++i)
        data.allItemsInfo.push_back({i, kItemNames[i], ItemInformation{}.numberOfAdsToUnlock});
    return data;
}

DataRead<CarsUnlockingData_SO> ReadCarsUnlockingData(std::string text, const std::string& source,
                                                     int carCount) {
    DataRead<CarsUnlockingData_SO> r;
    std::vector<CarInformation> cars;
    JsonReader reader(std::move(text), source);
    {
        // Problems met during the walk are not tested inside this block. They come out of
        // reader.Finish once the block has closed, and the entries gathered by then are dropped in
        // favour of the safe table.
        JsonObject root = reader.Root().GetObject();
        root.OnlyMembers(kCarsMembers);
        for (JsonValue element : root.Field("allCarsInfo").GetArray()) {
            JsonObject o = element.GetObject();
            o.OnlyMembers(kCarMembers);
            CarInformation car;
            car.carID = o.Field("carID").GetInt();
            car.numberOfAdsToUnlock =
                static_cast<int>(o.Field("numberOfAdsToUnlock").GetInteger(-1000, 1000));
            o.Finish();
            cars.push_back(car);
        }
        root.Finish();
    }
    if (std::optional<JsonError> e = reader.Finish()) {
        r.errors.push_back(e->message + "; " + kSafeCars);
        r.data = SafeCarsUnlockingData(carCount);
        return r;
    }
    const int entries = static_cast<int>(cars.size());
    // A wrong length is reported but keeps the entries that were read: 3 entries for 5 cars leave
    // cars 0 to 2 as written and give cars 3 and 4 a need of 5.
    if (entries != carCount) {
        std::string what = source + ": allCarsInfo has " + std::to_string(entries) + " entries for " +
                           std::to_string(carCount) + " cars; ";
        std::string fill = "the cars past its end need 5 adverts";
        // Only with no entries at all does car 0 fall to the safe table, where it is free.
        if (entries == 0) fill += " (the first is free)";
        r.errors.push_back(what + (entries > carCount ? "the entries past the last car are left out" : fill));
    }
    // Built for the same carCount, so index i is valid in it wherever the read entries run out.
    CarsUnlockingData_SO safe = SafeCarsUnlockingData(carCount);
    for (int i = 0; i < carCount; ++i)
        r.data.allCarsInfo.push_back(i < entries ? cars[static_cast<size_t>(i)]
                                                 : safe.allCarsInfo[static_cast<size_t>(i)]);
    return r;
}

DataRead<RewardedStoreData_SO> ReadRewardedStoreData(std::string text, const std::string& source) {
    DataRead<RewardedStoreData_SO> r;
    std::vector<ItemInformation> items;
    JsonReader reader(std::move(text), source);
    {
        JsonObject root = reader.Root().GetObject();
        root.OnlyMembers(kStoreMembers);
        JsonValue list = root.Field("allItemsInfo");
        for (JsonValue element : list.GetArray()) {
            JsonObject o = element.GetObject();
            o.OnlyMembers(kItemMembers);
            ItemInformation item;
            item.rewardItemID = o.Field("rewardItemID").GetInt();
            // Kept as a JsonValue, not just its string, so that Fail can be raised on it after the
            // text is checked.
            JsonValue name = o.Field("rewardItemName");
            item.rewardItemName = name.GetString();
            if (name && item.rewardItemName.empty()) name.Fail("rewardItemName must not be empty");
            item.numberOfAdsToUnlock = static_cast<int>(o.Field("numberOfAdsToUnlock").GetInteger(1, 1000));
            o.Finish();
            items.push_back(std::move(item));
        }
        // Unlike the cars, a wrong number of items is not patched up: the position decides what an
        // item grants, so a list of 3 is refused as a whole and replaced by the four safe items.
        if (items.size() != static_cast<size_t>(RewardedStoreData_SO::kItemCount) && list)
            list.Fail("allItemsInfo must hold exactly 4 items (no forced adverts, all levels, all cars, "
                      "everything), found " +
                      std::to_string(items.size()));
        root.Finish();
    }
    if (std::optional<JsonError> e = reader.Finish()) {
        r.errors.push_back(e->message + "; " + kSafeItems);
        r.data = SafeRewardedStoreData();
        return r;
    }
    r.data.allItemsInfo = std::move(items);
    return r;
}

// Both lambdas capture carCount by reference, which holds because LoadTable calls them before it
// returns.
std::shared_ptr<CarsUnlockingData_SO> LoadCarsUnlockingData(int carCount) {
    return LoadTable<CarsUnlockingData_SO>(
        "CarsUnlockingData", kSafeCars, [&] { return SafeCarsUnlockingData(carCount); },
        [&](std::string text, const std::string& source) {
            return ReadCarsUnlockingData(std::move(text), source, carCount);
        });
}

std::shared_ptr<RewardedStoreData_SO> LoadRewardedStoreData() {
    return LoadTable<RewardedStoreData_SO>("RewardedStoreData", kSafeItems, SafeRewardedStoreData,
                                           ReadRewardedStoreData);
}
