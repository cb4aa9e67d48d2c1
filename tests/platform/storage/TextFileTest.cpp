// Whole-file text reads and atomic writes inside the data folder, and the paths that are refused.
#include "platform/storage/TextFile.h"

#include "StorageFixture.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Sorted because directory iteration has no specified order. It lists one level only and includes
// whatever is there, so a leftover temporary file makes a comparison fail.
std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

TEST_F(StorageTest, WrittenTextReadsBackWholeAndReplacesTheOldTextCompletely) {
    // The order matters: 300001 bytes are followed by 5 and then by none, so a write that did not
    // drop the old tail would show. The last text has its length given, 3 + 1 + 6 = 10, because
    // construction from a plain literal would stop at the zero byte.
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
    // One file under three spellings: absolute for the write, relative for Exists, and with a "./"
    // step for Read. Unlike resource names, paths here may contain a dot step as long as they stay
    // inside the data folder.
    std::string absolute = DataFolder::Path() + "/Resources/VechicleRecordingData/dev/Level_7.json";
    ASSERT_TRUE(TextFile::Write(absolute, "{}"));
    EXPECT_TRUE(TextFile::Exists("Resources/VechicleRecordingData/dev/Level_7.json"));
    EXPECT_EQ(TextFile::Read("Resources/./VechicleRecordingData/dev/Level_7.json").value_or(""), "{}");
    EXPECT_EQ(Slurp(folder / "Resources/VechicleRecordingData/dev/Level_7.json"), "{}");
}

TEST_F(StorageTest, PathsThatLeaveTheDataFolderAreRefused) {
    fs::create_directories(folder / "inside");
    // This path begins with the data folder's own text but names a sibling: for /tmp/x it is
    // /tmp/x-outside.txt. A bare prefix comparison would let it through.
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
    // A refusal must also leave the disk untouched. Here escape.txt would land beside the
    // temporary folder, one level up.
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(fs::path(folder.path()).parent_path() / "escape.txt"));
}

TEST_F(StorageTest, AWriteIntoAMissingFolderFailsWithoutCreatingIt) {
    EXPECT_FALSE(TextFile::Write("VechicleRecordingData/dev/Level_1.json", "{}"));
    EXPECT_TRUE(Log::Contains("does not exist"));
    EXPECT_FALSE(fs::exists(folder / "VechicleRecordingData"));
}

TEST_F(StorageTest, AFailedReplaceLeavesTheTargetAndNoTemporaryFile) {
    // A folder with something in it occupies the target's name, so a file cannot take its place.
    // The write must then fail, keep the folder and its child, and clean up its own temporary
    // file.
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

TEST_F(StorageTest, SpecialFilesAreRefusedAtOnceNamingTheFile) {
    // Opening a FIFO for reading normally blocks until some process opens it for writing, and
    // nothing here does.
    ASSERT_EQ(::mkfifo((folder / "level.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zeros.json"); // would read for ever
    fs::create_directories(folder / "folder.json");
    for (const char* name : {"level.json", "zeros.json", "folder.json"}) {
        SCOPED_TRACE(name);
        size_t logStart = Log::Count();
        // On a thread, so that a read waiting for the FIFO's writer fails the test instead of hanging it.
        auto read = std::async(std::launch::async, [name] { return TextFile::Read(name); });
        if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Opening and closing the write end lets a reader stuck on the FIFO go on to end of
            // file. Without that, read.get() below would wait for ever. O_NONBLOCK makes this open
            // fail at once when there is no reader, so it cannot hang itself.
            int writer = ::open((folder / "level.json").c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
            ADD_FAILURE() << "the read waited on the file";
        }
        EXPECT_FALSE(read.get());
        EXPECT_TRUE(Log::Contains(folder / name, logStart));
        EXPECT_TRUE(Log::Contains("is not a regular file", logStart));
    }
}

TEST_F(StorageTest, AFileLongerThanItsLimitIsRefusedBeforeAnythingIsRead) {
    {
        // 100 GB that take no room on the disk
        int fd = ::open((folder / "huge.json").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // The 100 is widened to off_t before the shift, since 100 << 30 does not fit a 32-bit int.
        // The result is 107374182400, the length expected in the log.
        ASSERT_EQ(::ftruncate(fd, off_t{100} << 30), 0);
        ::close(fd);
    }
    EXPECT_FALSE(TextFile::Read("huge.json"));
    EXPECT_TRUE(Log::Contains(folder / "huge.json"));
    // The limit that applies when the caller gives none is 268435456 bytes, which is 256 * 1024 *
    // 1024.
    EXPECT_TRUE(Log::Contains("107374182400 bytes long, more than the 268435456 bytes it may have"));

    Spit(folder / "small.json", std::string(2000, ' '));
    // The limit is inclusive: 2000 bytes are refused at 1999 and read whole at 2000.
    EXPECT_FALSE(TextFile::Read("small.json", 1999));
    EXPECT_EQ(TextFile::Read("small.json", 2000).value_or("").size(), 2000u);
}

TEST_F(StorageTest, AByteOrderMarkIsNoPartOfTheText) {
    Spit(folder / "bom.json", "\xEF\xBB\xBF{\"a\": 1}");
    EXPECT_EQ(TextFile::Read("bom.json").value_or(""), "{\"a\": 1}");
    Spit(folder / "inside.txt", "a\xEF\xBB\xBF");
    EXPECT_EQ(TextFile::Read("inside.txt").value_or(""), "a\xEF\xBB\xBF") << "only a leading mark goes";
}
