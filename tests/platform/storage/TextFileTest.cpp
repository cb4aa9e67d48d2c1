// Whole-file text reads and atomic writes inside the data folder, and the paths that are refused.
#include "platform/storage/TextFile.h"

#include "StorageFixture.h"

#include <algorithm>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

TEST_F(StorageTest, WrittenTextReadsBackWholeAndReplacesTheOldTextCompletely) {
    const std::string texts[] = {std::string(300000, 'L') + "\n", "short", "",
                                 std::string("nul\0inside", 10)};
    for (const std::string& text : texts) {
        ASSERT_TRUE(TextFile::Write("record.json", text));
        std::optional<std::string> back = TextFile::Read("record.json");
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, text);
        EXPECT_GE(back->capacity(), back->size() + TextFile::kSpareCapacity) << "room for the JSON reader";
    }
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"record.json"}) << "no temporary file is left";
    EXPECT_FALSE(Log::Contains("TextFile"));
}

TEST_F(StorageTest, AbsolutePathsInsideTheDataFolderAndRelativePathsNameTheSameFile) {
    fs::create_directories(folder / "Resources/VechicleRecordingData/dev");
    std::string absolute = DataFolder::Path() + "/Resources/VechicleRecordingData/dev/Level_7.json";
    ASSERT_TRUE(TextFile::Write(absolute, "{}"));
    EXPECT_TRUE(TextFile::Exists("Resources/VechicleRecordingData/dev/Level_7.json"));
    EXPECT_EQ(TextFile::Read("Resources/./VechicleRecordingData/dev/Level_7.json").value_or(""), "{}");
    EXPECT_EQ(Slurp(folder / "Resources/VechicleRecordingData/dev/Level_7.json"), "{}");
}

TEST_F(StorageTest, PathsThatLeaveTheDataFolderAreRefused) {
    fs::create_directories(folder / "inside");
    const std::string outside = folder.path() + "-outside.txt";
    const std::string paths[] = {
        "",
        "../escape.txt",
        "inside/../../escape.txt",
        "/etc/hostname",
        outside,
        folder.path() + "/inside/../../escape.txt",
        folder.path(),
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        size_t logStart = Log::Count();
        EXPECT_FALSE(TextFile::Write(path, "x"));
        EXPECT_FALSE(TextFile::Read(path));
        EXPECT_FALSE(TextFile::Exists(path));
        EXPECT_TRUE(Log::Contains("TextFile: refused the path", logStart));
    }
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(fs::path(folder.path()).parent_path() / "escape.txt"));
}

TEST_F(StorageTest, AWriteIntoAMissingFolderFailsWithoutCreatingIt) {
    EXPECT_FALSE(TextFile::Write("VechicleRecordingData/dev/Level_1.json", "{}"));
    EXPECT_TRUE(Log::Contains("does not exist"));
    EXPECT_FALSE(fs::exists(folder / "VechicleRecordingData"));
}

TEST_F(StorageTest, AFailedReplaceLeavesTheTargetAndNoTemporaryFile) {
    fs::create_directories(folder / "taken/child");
    EXPECT_FALSE(TextFile::Write("taken", "text"));
    EXPECT_TRUE(Log::Contains("TextFile: cannot replace"));
    EXPECT_TRUE(fs::is_directory(folder / "taken/child"));
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"taken"});
}

TEST_F(StorageTest, ReadingAMissingFileIsLoggedAndAnswersNothing) {
    EXPECT_FALSE(TextFile::Read("missing.json"));
    EXPECT_TRUE(Log::Contains("TextFile: cannot open"));
    EXPECT_FALSE(TextFile::Exists("missing.json"));
}
