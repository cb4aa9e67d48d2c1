// The two unlock tables read from their JSON text: a good file as written, and every kind of bad file
// with an error line that names the file and the safe values in its place (the first car free and
// every other car 5 adverts; four store items of 5 adverts). Then the loaders over the shipped files
// and over a data folder without them.
#include "menu/UnlockData.h"
#include "tests/support/TempDataFolder.h"

#include "platform/engine/Log.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Keeps the entries' order and drops carID, so one vector comparison checks the number of cars as
// well as each count.
std::vector<int> Needs(const CarsUnlockingData_SO& data) {
    std::vector<int> v;
    for (const CarInformation& c : data.allCarsInfo)
        v.push_back(c.numberOfAdsToUnlock);
    return v;
}

// Joins nothing and checks nothing: the caller puts the commas between entries, and a faulty entry
// passes through as it is. Cars("") gives a valid table with an empty array.
std::string Cars(const std::string& entries) {
    return "{\"allCarsInfo\": [" + entries + "]}";
}
std::string Car(int id, int needed) {
    return "{\"carID\": " + std::to_string(id) + ", \"numberOfAdsToUnlock\": " + std::to_string(needed) + "}";
}

// Two kinds of fault end differently. A table that can't be read properly is dropped whole, so one
// bad entry for car 1 also turns car 2's good 7 into 5. A table that reads well but has the wrong
// length keeps its entries and is fitted to the garage: {1, 2} for three cars becomes {1, 2, 5},
// and a fourth entry is cut off.
TEST(CarsUnlockingData, ReadsAGoodTableAndFallsBackSafelyFromABadOne) {
    const std::string three = Car(0, 0) + "," + Car(1, 2) + "," + Car(2, 7);
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> needs;  // for a garage of three cars
        const char* error;       // a fragment of the one error line; nullptr for none
    } cases[] = {
        {"good", Cars(three), {0, 2, 7}, nullptr},
        {"a car free by a negative number", Cars(Car(0, -3) + "," + Car(1, 1) + "," + Car(2, 1)), {-3, 1, 1}, nullptr},
        {"broken JSON", "{\"allCarsInfo\": [" + Car(0, 0), {0, 5, 5}, "safe table"},
        {"not JSON at all", "cars", {0, 5, 5}, "safe table"},
        {"a wrong member name", Cars(Car(0, 0) + ",{\"carID\": 1, \"numberOfAdToUnlock\": 2}," + Car(2, 7)),
         {0, 5, 5}, "numberOfAdToUnlock"},
        {"a wrong table name", "{\"allCarInfo\": [" + three + "]}", {0, 5, 5}, "allCarInfo"},
        {"a member missing", Cars(Car(0, 0) + ",{\"carID\": 1}," + Car(2, 7)), {0, 5, 5}, "numberOfAdsToUnlock"},
        {"a number out of range", Cars(Car(0, 0) + "," + Car(1, 5000) + "," + Car(2, 7)), {0, 5, 5}, "5000"},
        {"not a whole number", Cars(Car(0, 0) + ",{\"carID\": 1, \"numberOfAdsToUnlock\": 2.5}," + Car(2, 7)),
         {0, 5, 5}, "safe table"},
        {"a text for a number", Cars(Car(0, 0) + ",{\"carID\": 1, \"numberOfAdsToUnlock\": \"2\"}," + Car(2, 7)),
         {0, 5, 5}, "safe table"},
        {"fewer cars", Cars(Car(0, 1) + "," + Car(1, 2)), {1, 2, 5}, "2 entries for 3 cars"},
        {"no cars", Cars(""), {0, 5, 5}, "0 entries for 3 cars"},
        {"more cars", Cars(three + "," + Car(3, 9)), {0, 2, 7}, "4 entries for 3 cars"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataRead<CarsUnlockingData_SO> r = ReadCarsUnlockingData(c.text, "cars.json", 3);
        // Compared before the branch on the error, because good and bad cases alike state the
        // counts they expect.
        EXPECT_EQ(Needs(r.data), c.needs);
        if (!c.error) {
            // The message after << is evaluated only when the check fails, so front() is never
            // called on an empty list.
            EXPECT_TRUE(r.errors.empty()) << r.errors.front();
            continue;
        }
        // An ASSERT, since the next lines index errors[0]. When it fails it leaves the whole test,
        // and the cases after this one don't run.
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_NE(r.errors[0].find("cars.json"), std::string::npos) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.error), std::string::npos) << r.errors[0];
    }
}

// The table has as many entries as the garage has cars, so nothing is filled in while reading: the
// 5 for car 2 and for car -1 comes from Of itself.
TEST(CarsUnlockingData, ACarTheTableLacksNeedsTheRecordsDefault) {
    DataRead<CarsUnlockingData_SO> r = ReadCarsUnlockingData(Cars(Car(0, 0) + "," + Car(1, 3)), "cars.json", 2);
    EXPECT_EQ(r.data.Of(1).numberOfAdsToUnlock, 3);
    EXPECT_EQ(r.data.Of(2).numberOfAdsToUnlock, 5);
    EXPECT_EQ(r.data.Of(-1).numberOfAdsToUnlock, 5);
}

std::string Items(const std::string& entries) {
    return "{\"allItemsInfo\": [" + entries + "]}";
}
// The name goes between the quotes unescaped, so one holding a quote or a backslash would break
// the JSON.
std::string Item(int id, const std::string& name, int needed) {
    return "{\"rewardItemID\": " + std::to_string(id) + ", \"rewardItemName\": \"" + name +
           "\", \"numberOfAdsToUnlock\": " + std::to_string(needed) + "}";
}

// Stricter than the car table: a wrong number of items drops everything instead of being filled up
// or cut, and an item needing 0 adverts is refused where a car may need 0 or even -3.
TEST(RewardedStoreData, ReadsFourGoodItemsAndFallsBackSafelyFromAnythingElse) {
    // Cases with a faulty item append it to these three, which keeps the count at four and leaves
    // that item as the only fault.
    const std::string three = Item(0, "No Ads", 3) + "," + Item(1, "Levels", 4) + "," + Item(2, "Cars", 6);
    const std::string four = three + "," + Item(3, "All", 9);
    struct Case {
        const char* what;
        std::string text;
        const char* error; // nullptr: read as written
    } cases[] = {
        {"good", Items(four), nullptr},
        {"broken JSON", Items(four).substr(0, 40), "safe table"},
        {"a wrong member name", Items(three + ",{\"rewardItemID\": 3, \"rewardItemNam\": \"All\", "
                                              "\"numberOfAdsToUnlock\": 9}"),
         "rewardItemNam"},
        {"a member missing", Items(three + ",{\"rewardItemID\": 3, \"numberOfAdsToUnlock\": 9}"), "rewardItemName"},
        {"an item needing none", Items(three + "," + Item(3, "All", 0)), "out of range"},
        {"an item needing too many", Items(three + "," + Item(3, "All", 1001)), "out of range"},
        {"three items", Items(three), "exactly 4 items"},
        {"five items", Items(four + "," + Item(4, "More", 2)), "exactly 4 items"},
        {"no items", Items(""), "exactly 4 items"},
        {"an empty name", Items(three + "," + Item(3, "", 9)), "must not be empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataRead<RewardedStoreData_SO> r = ReadRewardedStoreData(c.text, "store.json");
        // Holds for good and bad text alike, and must come first because the loops below reach
        // items 0 to 3.
        ASSERT_EQ(r.data.allItemsInfo.size(), 4u);
        if (!c.error) {
            EXPECT_TRUE(r.errors.empty()) << r.errors.front();
            // These names and counts repeat the items built into `four` above; change both
            // together.
            const char* names[] = {"No Ads", "Levels", "Cars", "All"};
            const int needs[] = {3, 4, 6, 9};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(r.data.Of(i).rewardItemID, i);
                EXPECT_EQ(r.data.Of(i).rewardItemName, names[i]);
                EXPECT_EQ(r.data.Of(i).numberOfAdsToUnlock, needs[i]);
            }
            continue;
        }
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_NE(r.errors[0].find("store.json"), std::string::npos) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.error), std::string::npos) << r.errors[0];
        // The readable items ask for 3, 4, 6 or 9 adverts and none for 5, so a 5 here can't have
        // come from the text. Of the safe names only their presence is checked, which leaves their
        // wording free.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(r.data.Of(i).numberOfAdsToUnlock, 5) << "item " << i;
            EXPECT_FALSE(r.data.Of(i).rewardItemName.empty()) << "item " << i;
        }
    }
}

class UnlockDataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by all tests, and Errors() counts every line in it; without clearing,
        // errors from an earlier test would be counted here.
        Log::Clear();
        Log::SetEcho(false);
    }
    // Each comparison adds 0 or 1, so lines of other levels don't count.
    static int Errors() {
        int n = 0;
        for (const LogLine& l : Log::Lines())
            n += l.level == LogLevel::Error;
        return n;
    }
};

TEST_F(UnlockDataFiles, TheShippedTablesReadWithoutAnError) {
    // The loaders take no path: the folder object in scope decides what they find, so it is made
    // before the first load and lives to the end of the test.
    TempDataFolder assets(PARKYARD_ASSETS_DIR);
    std::shared_ptr<CarsUnlockingData_SO> cars = LoadCarsUnlockingData(5);
    std::shared_ptr<RewardedStoreData_SO> store = LoadRewardedStoreData();
    // The safe tables would pass all the checks below too (0, 5, 5, 5, 5 and four items of 5).
    // Only the absence of errors shows that the files themselves were read.
    EXPECT_EQ(Errors(), 0);
    ASSERT_EQ(cars->allCarsInfo.size(), 5u);
    EXPECT_LE(cars->Of(0).numberOfAdsToUnlock, 0) << "the first car is free";
    for (int i = 1; i < 5; ++i)
        EXPECT_GT(cars->Of(i).numberOfAdsToUnlock, 0) << "car " << i;
    ASSERT_EQ(store->allItemsInfo.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(store->Of(i).numberOfAdsToUnlock, 0) << "item " << i;
}

TEST_F(UnlockDataFiles, MissingTablesAreToldAndTheSafeOnesUsed) {
    TempDataFolder empty;
    std::shared_ptr<CarsUnlockingData_SO> cars = LoadCarsUnlockingData(4);
    EXPECT_TRUE(Log::Contains("CarsUnlockingData: the data file is missing"));
    EXPECT_EQ(Needs(*cars), (std::vector<int>{0, 5, 5, 5}));
    std::shared_ptr<RewardedStoreData_SO> store = LoadRewardedStoreData();
    EXPECT_TRUE(Log::Contains("RewardedStoreData: the data file is missing"));
    ASSERT_EQ(store->allItemsInfo.size(), 4u);
    // One error for each table, with no second line from a later step.
    EXPECT_EQ(Errors(), 2);
}

// Covers both kinds of fault through the loaders: a car table that parses but is too short, and a
// store table that doesn't parse.
TEST_F(UnlockDataFiles, ABrokenFileIsLoggedUnderItsName) {
    TempDataFolder assets(PARKYARD_ASSETS_DIR);
    {
        // Opening the stream replaces the file's old content, and the unnamed stream is destroyed
        // at the end of its statement, so the text is written out and closed before the loaders
        // read it.
        std::ofstream(assets.path() / "Resources" / "CarsUnlockingData.json") << Cars(Car(0, 0));
        std::ofstream(assets.path() / "Resources" / "RewardedStoreData.json") << "{";
    }
    std::shared_ptr<CarsUnlockingData_SO> cars = LoadCarsUnlockingData(3);
    // The 0 is the file's own entry; the two missing cars are filled in with 5.
    EXPECT_EQ(Needs(*cars), (std::vector<int>{0, 5, 5}));
    EXPECT_TRUE(Log::Contains("CarsUnlockingData: allCarsInfo has 1 entries for 3 cars"));
    std::shared_ptr<RewardedStoreData_SO> store = LoadRewardedStoreData();
    EXPECT_EQ(store->Of(3).numberOfAdsToUnlock, 5);
    EXPECT_TRUE(Log::Contains("RewardedStoreData:"));
    EXPECT_EQ(Errors(), 2);
}

} // namespace
