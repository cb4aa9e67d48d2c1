// The level data asset from its data file and the layouts.
#include "core/LevelsDataLoader.h"

#include "platform/engine/Log.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/TextFile.h"

#include <cassert>
#include <string_view>
#include <utility>

namespace {

constexpr int kMaxLevelCount = 1000; // a guard against a typo that would build thousands of yards

// Replaces both tables with fresh entries and numbers them by index, so earlier contents are lost.
// The counts must not be negative, as the cast to size_t would turn -1 into a huge length.
// Countdowns stay at the default 30 until TakeTimesFromLayouts runs.
void SizeTables(LevelsData_SO& data, int beginnerCount, int expertCount) {
    data.allLevelsInfo.assign(static_cast<size_t>(beginnerCount), {});
    data.allExpertLevelsInfo.assign(static_cast<size_t>(expertCount), {});
    for (size_t i = 0; i < data.allLevelsInfo.size(); ++i)
        data.allLevelsInfo[i].levelNumber = static_cast<int>(i);
    for (size_t i = 0; i < data.allExpertLevelsInfo.size(); ++i)
        data.allExpertLevelsInfo[i].levelNumber = static_cast<int>(i);
}

constexpr std::string_view kDataMembers[] = {"expertModeUnlockTarget",    "reverseExpertModeUnlockTarget",
                                             "timeTrialModeUnlockTarget", "aiMultiplayerModeUnlockTarget",
                                             "beginnerLevelCount",        "expertLevelCount"};

int ReadTarget(JsonObject& o, const char* key) {
    JsonValue v = o.Find(key);
    // The same 10 stands in LevelsData_SO and in the warning that Load writes; change them
    // together.
    if (!v) return 10;
    int target = v.GetInt();
    if (v && (target < 1 || target > kMaxLevelCount))
        v.Fail(std::string(key) + " must be a level number within 1 ... 1000");
    return target;
}

int ReadCount(JsonObject& o, const char* key) {
    JsonValue v = o.Find(key);
    if (!v) return LevelsDataLoader::kDefaultLevelCount;
    // A count out of range is still returned, so it must not size a table before reader.Finish()
    // has been checked.
    int count = v.GetInt();
    // at least the tutorial slot and one level, since a run needs level 1
    if (v && (count < 2 || count > kMaxLevelCount)) v.Fail(std::string(key) + " must lie within 2 ... 1000");
    return count;
}

// Begins at 0, the tutorial slot, so the index equals the level number. LevelLayout::Load gives
// the default yard for a file it cannot use, so the list always has exactly count entries.
std::vector<LevelLayout> LoadLayouts(bool expert, size_t count) {
    std::vector<LevelLayout> layouts;
    layouts.reserve(count);
    for (size_t i = 0; i < count; ++i)
        layouts.push_back(LevelLayout::Load(LevelLayout::PathOf(expert, static_cast<int>(i))));
    return layouts;
}

} // namespace

bool LevelsDataLoader::ParseData(std::string text, const std::string& source, LevelsData_SO& data,
                                 std::string* error) {
    // Values gather in a local object, so data never holds a mix of its old contents and a
    // half-read file.
    LevelsData_SO read;
    int beginnerCount = kDefaultLevelCount, expertCount = kDefaultLevelCount;
    JsonReader reader(std::move(text), source);
    {
        // The object lives only inside this block and is gone before reader.Finish() is called.
        JsonObject o = reader.Root().GetObject();
        o.OnlyMembers(kDataMembers);
        read.expertModeUnlockTarget = ReadTarget(o, "expertModeUnlockTarget");
        read.reverseExpertModeUnlockTarget = ReadTarget(o, "reverseExpertModeUnlockTarget");
        read.timeTrialModeUnlockTarget = ReadTarget(o, "timeTrialModeUnlockTarget");
        read.aiMultiplayerModeUnlockTarget = ReadTarget(o, "aiMultiplayerModeUnlockTarget");
        beginnerCount = ReadCount(o, "beginnerLevelCount");
        expertCount = ReadCount(o, "expertLevelCount");
    }
    if (std::optional<JsonError> e = reader.Finish()) {
        if (error) *error = e->message;
        // The caller's object may hold earlier values, so it is reset before the tables get their
        // default length.
        data = LevelsData_SO{};
        SizeTables(data, kDefaultLevelCount, kDefaultLevelCount);
        return false;
    }
    // Sizing waits until the text has proved good: a count of 5000000 has failed by now and never
    // allocates anything.
    SizeTables(read, beginnerCount, expertCount);
    data = std::move(read);
    return true;
}

void LevelsDataLoader::TakeTimesFromLayouts(LevelsData_SO& data, const std::vector<LevelLayout>& beginner,
                                            const std::vector<LevelLayout>& expert) {
    // The loops below run over the layouts and index the tables without a check, so equal lengths
    // are a precondition. The assert vanishes in builds with NDEBUG.
    assert(beginner.size() == data.allLevelsInfo.size() && expert.size() == data.allExpertLevelsInfo.size() &&
           "each table entry needs its layout");
    // A level whose file was broken gets the default layout's 60 seconds here, not the 30 of
    // LevelInformation.
    for (size_t i = 0; i < beginner.size(); ++i)
        data.allLevelsInfo[i].targetTimeInSecs = beginner[i].targetTimeInSecs;
    for (size_t i = 0; i < expert.size(); ++i)
        data.allExpertLevelsInfo[i].targetTimeInSecs = expert[i].targetTimeInSecs;
}

// The order matters: the data file fixes the table lengths, these decide how many layouts are
// loaded, and the layouts then supply the countdowns.
LevelCatalogue LevelsDataLoader::Load() {
    LevelCatalogue c;
    std::string error;
    std::optional<std::string> text = TextFile::Read(kDataPath, LevelLayout::kMaxFileBytes, &error);
    if (!text || !ParseData(std::move(*text), kDataPath, c.data, &error)) {
        Log::Warning("Levels: " + error + "; using unlock targets 10 and " +
                     std::to_string(kDefaultLevelCount) + " levels per table");
        // Without text ParseData never ran and the tables are still empty. When it ran and failed,
        // it has already set the defaults itself.
        if (!text) SizeTables(c.data, kDefaultLevelCount, kDefaultLevelCount);
    }
    c.beginnerLayouts = LoadLayouts(false, c.data.allLevelsInfo.size());
    c.expertLayouts = LoadLayouts(true, c.data.allExpertLevelsInfo.size());
    TakeTimesFromLayouts(c.data, c.beginnerLayouts, c.expertLayouts);
    return c;
}

int LevelsDataLoader::LevelCountOf(GameModes mode) {
    std::optional<std::string> text = TextFile::Read(kDataPath);
    if (!text) return kDefaultLevelCount;
    LevelsData_SO data;
    // The result can be ignored: on failure data holds the default tables, so the count comes out
    // as 21. Load is the one that logs the error.
    ParseData(std::move(*text), kDataPath, data, nullptr);
    return static_cast<int>(UsesExpertLevels(mode) ? data.allExpertLevelsInfo.size()
                                                   : data.allLevelsInfo.size());
}
