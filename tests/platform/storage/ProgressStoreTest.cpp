// The progress store: values across closing and reopening, defaults, one type per key, and what
// happens to a database that cannot be read.
#include "platform/storage/ProgressStore.h"

#include "StorageFixture.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Follows values through the progress store, from writing and closing to opening again and
// reading. Reads from an open store could be answered from memory, so the reopening is what proves
// that a value reached the disk. Unreadable or odd databases are made by editing the file's bytes
// while the store is closed, when the main file holds everything. The store is static and shared
// by all tests in the process, so the fixture closes it after each one. Floats are compared here
// by their bytes wherever the sign of zero matters.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

// The folder must exist, as the iterator throws otherwise. Names ending in "-wal" do not match, so
// a database moved together with its log counts once.
std::vector<std::string> AsideFiles(const std::string& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("progress-unreadable-", 0) == 0 && name.size() > 3 &&
            name.substr(name.size() - 3) == ".db")
            found.push_back(entry.path().string());
    }
    return found;
}

class ProgressStoreTest : public StorageTest {
public:
    void TearDown() override {
        // A store left open would still be open when the next test starts, because it does not
        // belong to the fixture object.
        ProgressStore::Close();
        StorageTest::TearDown();
    }
    std::string dir() const { return folder / "store"; }
    std::string file() const { return dir() + "/" + ProgressStore::kFileName; }

    // A store with enough keys to fill several pages, closed so that everything sits in the main file.
    void MakeFullStore() {
        ASSERT_TRUE(ProgressStore::Open(dir()));
        // The number of keys matters: the case with damaged pages needs a file of more than 3 *
        // 4096 bytes.
        for (int i = 0; i < 400; ++i)
            ProgressStore::SetInt("IS_CAR_" + std::to_string(i) + "_LOCKED", i);
        ProgressStore::Close();
    }
};

const std::pair<const char*, int32_t> kInts[] = {
    {"COINS", 1500},
    {"zero", 0},
    {"minus one", -1},
    {"smallest", std::numeric_limits<int32_t>::min()},
    {"largest", std::numeric_limits<int32_t>::max()},
    {"IS_CAR_12_LOCKED", 1},
    {"", 7},
    {"Schlüssel ✓", 3},
};

// NaN is missing because the store refuses it, while both infinities are accepted and must come
// back.
const std::pair<const char*, float> kFloats[] = {
    {"GAME_MUSIC", 0.5f},
    {"tenth", 0.1f},
    {"negative zero", -0.0f},
    {"largest float", FLT_MAX},
    {"lowest float", -FLT_MAX},
    {"smallest normal", FLT_MIN},
    {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
    {"beyond 2^24", 16777218.0f},
    {"far beyond 2^24", 3.0e9f},
    {"infinity", std::numeric_limits<float>::infinity()},
    {"minus infinity", -std::numeric_limits<float>::infinity()},
};
} // namespace

TEST_F(ProgressStoreTest, ValuesAreReadAtOnceAndSurviveClosingAndReopening) {
    ASSERT_TRUE(ProgressStore::Open(dir()));
    for (auto [key, value] : kInts)
        ProgressStore::SetInt(key, value);
    for (auto [key, value] : kFloats)
        ProgressStore::SetFloat(key, value);
    // These reads happen before closing, so they show that a value is available as soon as it is
    // set.
    for (auto [key, value] : kInts)
        EXPECT_EQ(ProgressStore::GetInt(key, 42), value) << key;
    ProgressStore::Close();
    // No key in the tables has the value 42, so this answer can only be the default.
    EXPECT_EQ(ProgressStore::GetInt("COINS", 42), 42) << "closing empties the in-memory copy";

    ASSERT_TRUE(ProgressStore::Open(dir()));
    for (auto [key, value] : kInts)
        EXPECT_EQ(ProgressStore::GetInt(key, 42), value) << key;
    for (auto [key, value] : kFloats) {
        float got = ProgressStore::GetFloat(key, 42.0f);
        // An ordinary comparison would accept 0.0 where -0.0 was written.
        EXPECT_TRUE(SameBits(got, value)) << key << ": wrote " << value << ", read " << got;
    }
    // None of these values, not even the extremes, may cause the store to log anything.
    EXPECT_FALSE(Log::Contains("ProgressStore"));
}

TEST_F(ProgressStoreTest, LaterWritesWinAndRewritingAValueKeepsIt) {
    ASSERT_TRUE(ProgressStore::Open(dir()));
    ProgressStore::SetInt("COINS", 100);
    ProgressStore::SetInt("COINS", 200);
    ProgressStore::SetInt("COINS", 200);
    ProgressStore::SetFloat("GAME_SOUND", 0.25f);
    ProgressStore::SetFloat("GAME_SOUND", 0.0f);
    // 0.0f and -0.0f are equal under ==, so a store that used it to skip unchanged values would
    // lose this write.
    ProgressStore::SetFloat("GAME_SOUND", -0.0f);
    ProgressStore::Close();
    ASSERT_TRUE(ProgressStore::Open(dir()));
    EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 200);
    EXPECT_TRUE(SameBits(ProgressStore::GetFloat("GAME_SOUND", 0.5f), -0.0f));
}

TEST_F(ProgressStoreTest, AbsentKeysAnswerTheDefaultOfEachRead) {
    ASSERT_TRUE(ProgressStore::OpenTemporary());
    EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 0);
    // The default belongs to the read and not to the key.
    EXPECT_EQ(ProgressStore::GetInt("Mode_Easy_CurrentLockedLevel", 2), 2);
    EXPECT_EQ(ProgressStore::GetInt("Mode_Expert_CurrentLockedLevel", 1), 1);
    EXPECT_EQ(ProgressStore::GetFloat("GAME_MUSIC", 0.5f), 0.5f);
    // The read above must not have stored its default.
    EXPECT_FALSE(ProgressStore::HasKey("COINS"));
    ProgressStore::SetInt("COINS", 0);
    EXPECT_TRUE(ProgressStore::HasKey("COINS"));
    EXPECT_EQ(ProgressStore::GetInt("COINS", 9), 0) << "a stored 0 is not absent";
}

TEST_F(ProgressStoreTest, AKeyUsedWithTheOtherTypeIsLoggedAndAnswersTheDefault) {
    ASSERT_TRUE(ProgressStore::Open(dir()));
    // The first write fixes the type of a key. Afterwards a read as the other type answers the
    // default and a write as the other type is dropped, both with a log message.
    ProgressStore::SetInt("COINS", 100);
    ProgressStore::SetFloat("GAME_MUSIC", 0.75f);

    // The default 0.25 differs from the stored 100, so a converted value would be noticed.
    EXPECT_EQ(ProgressStore::GetFloat("COINS", 0.25f), 0.25f);
    EXPECT_TRUE(Log::Contains("key \"COINS\" holds an int but was read as a float"));
    EXPECT_EQ(ProgressStore::GetInt("GAME_MUSIC", 3), 3);
    EXPECT_TRUE(Log::Contains("key \"GAME_MUSIC\" holds a float but was read as an int"));

    ProgressStore::SetFloat("COINS", 1.5f);
    ProgressStore::SetInt("GAME_MUSIC", 1);
    EXPECT_TRUE(Log::Contains("writing it as a float changes nothing"));
    EXPECT_TRUE(Log::Contains("writing it as an int changes nothing"));
    ProgressStore::Close();

    // Reopening shows that the refused writes did not reach the disk either.
    ASSERT_TRUE(ProgressStore::Open(dir()));
    EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 100);
    EXPECT_EQ(ProgressStore::GetFloat("GAME_MUSIC", 0.5f), 0.75f);
}

TEST_F(ProgressStoreTest, NaNIsRefusedAndTheStoredValueStays) {
    ASSERT_TRUE(ProgressStore::Open(dir()));
    ProgressStore::SetFloat("GAME_SOUND", 0.3f);
    ProgressStore::SetFloat("GAME_SOUND", std::nanf(""));
    // A refused value must not create its key.
    ProgressStore::SetFloat("other", std::nanf(""));
    EXPECT_TRUE(Log::Contains("refused to store NaN under \"GAME_SOUND\""));
    EXPECT_EQ(ProgressStore::GetFloat("GAME_SOUND", 0.5f), 0.3f);
    EXPECT_FALSE(ProgressStore::HasKey("other"));
}

TEST_F(ProgressStoreTest, AnUnreadableDatabaseIsMovedAsideWholeAndTheGameStartsOnDefaults) {
    // Each case leaves bad bytes at the store's path; the store must keep them, byte for byte, under a
    // dated name, start empty, and then work as usual.
    struct Case {
        const char* name;
        // Receives the fixture so that it can fill the store and reach its file.
        std::function<void(ProgressStoreTest&)> spoil;
        const char* reason;
    };
    // Builds a step that makes a good store and then overwrites some header bytes, keeping the
    // file's length. Offset and bytes are captured by value because the step runs after this call
    // has returned. SQLite keeps its user version at offset 60 and its application id at 68, both
    // big-endian, so the bytes 0, 0, 0, 7 read as 7. The strings below need an explicit length, or
    // they would end at their first nul.
    auto patchHeader = [](size_t offset, std::string bytes) {
        return [offset, bytes](ProgressStoreTest& t) {
            t.MakeFullStore();
            std::string db = Slurp(t.file());
            db.replace(offset, bytes.size(), bytes);
            Spit(t.file(), db);
        };
    };
    const Case cases[] = {
        {"not a database",
         [](ProgressStoreTest& t) {
             std::string text;
             for (int i = 0; i < 200; ++i)
                 text += "COINS=1500\n";
             Spit(t.file(), text);
         },
         "not a SQLite database"},
        {"a SQLite header over garbage",
         [](ProgressStoreTest& t) {
             // The length of 16 includes the final nul, which is part of SQLite's file signature.
             Spit(t.file(), std::string("SQLite format 3\0", 16) + std::string(8000, 'x'));
         },
         ""},
        {"another program's database (application id)", patchHeader(68, std::string("\0\0\0\7", 4)),
         "not a progress store of this game"},
        {"a newer schema (user version)", patchHeader(60, std::string("\0\0\0\x09", 4)),
         "not a progress store of this game"},
        {"damaged pages",
         [](ProgressStoreTest& t) {
             t.MakeFullStore();
             std::string db = Slurp(t.file());
             ASSERT_GT(db.size(), 3 * 4096u);
             // This overwrites the second and third page and leaves the first, so the file header
             // is still good and the damage shows only when the other pages are read.
             for (size_t i = 4096; i < 3 * 4096; ++i)
                 db[i] = static_cast<char>(i * 7);
             Spit(t.file(), db);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its moved file here, which would spoil the count of one below.
        fs::remove_all(dir());
        fs::create_directories(dir());
        c.spoil(*this);
        std::string before = Slurp(file());
        size_t logStart = Log::Count();

        // Open reports success, as the game goes on with a new, empty store.
        EXPECT_TRUE(ProgressStore::Open(dir()));
        EXPECT_TRUE(Log::Contains("moved it aside to", logStart));
        EXPECT_TRUE(Log::Contains(c.reason, logStart));
        std::vector<std::string> aside = AsideFiles(dir());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(Log::Contains(aside[0], logStart)) << "the log names the new file";
        EXPECT_EQ(Slurp(aside[0]), before) << "the unreadable file is kept unchanged";
        // Several cases start from a full store where this key was 5; the default shows that
        // nothing was carried over.
        EXPECT_EQ(ProgressStore::GetInt("IS_CAR_5_LOCKED", -1), -1);

        ProgressStore::SetInt("COINS", 300);
        ProgressStore::Close();
        ASSERT_TRUE(ProgressStore::Open(dir()));
        EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 300);
        EXPECT_EQ(AsideFiles(dir()).size(), 1u) << "the fresh store opens without another move";
        ProgressStore::Close();
    }
}

TEST_F(ProgressStoreTest, ARowOfTheWrongKindIsSkippedAndTheRestKept) {
    ASSERT_TRUE(ProgressStore::Open(dir()));
    // SQLite stores integers big-endian, so this number appears in the file as readable text that
    // can be searched for.
    ProgressStore::SetInt("COINS", 0x41424344); // stored as the four bytes "ABCD"
    ProgressStore::SetInt("PLAYER_CAR", 3);
    ProgressStore::Close();
    // Turn the COINS row's value from a 4-byte integer into 4 bytes of text by changing its serial
    // type in the record header (3 header bytes, then text of 5 bytes = type 23, then int32 = type 4).
    std::string db = Slurp(file());
    // The literal is split because "\x04C" would be read as one longer hex escape, C being a hex
    // digit. The closed store has its rows in the main file, where the search can find them.
    size_t at = db.find(std::string("\x17\x04"
                                    "COINSABCD"));
    ASSERT_NE(at, std::string::npos);
    // Text of n bytes has serial type 13 + 2n, so 4 bytes give 21. The value keeps its length and
    // the record stays well formed; only its kind is wrong.
    db[at + 1] = 21; // text of 4 bytes
    Spit(file(), db);

    ASSERT_TRUE(ProgressStore::Open(dir()));
    EXPECT_TRUE(Log::Contains("skipped key \"COINS\""));
    EXPECT_FALSE(Log::Contains("moved it aside"));
    EXPECT_EQ(ProgressStore::GetInt("COINS", -1), -1);
    EXPECT_EQ(ProgressStore::GetInt("PLAYER_CAR", 0), 3);
    // The skipped row must not block its key: a new value replaces it and survives reopening.
    ProgressStore::SetInt("COINS", 100);
    ProgressStore::Close();
    ASSERT_TRUE(ProgressStore::Open(dir()));
    EXPECT_EQ(ProgressStore::GetInt("COINS", -1), 100);
}

TEST_F(ProgressStoreTest, TheWriteAheadLogMovesAsideWithItsDatabase) {
    Spit(file(), std::string(5000, 'z'));
    // SQLite finds a log by the name of its database, so one left behind would be paired with the
    // new store.
    Spit(file() + "-wal", "the log of the unreadable file");
    ASSERT_TRUE(ProgressStore::Open(dir()));
    std::vector<std::string> aside = AsideFiles(dir());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Slurp(aside[0] + "-wal"), "the log of the unreadable file");
    ProgressStore::SetInt("COINS", 5);
    ProgressStore::Close();
    ASSERT_TRUE(ProgressStore::Open(dir()));
    EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 5);
}

TEST_F(ProgressStoreTest, AFolderThatCannotHoldAStoreKeepsValuesInMemory) {
    Spit(folder / "plain-file", "x");
    // The parent of the requested folder is a plain file, so the folder cannot be created.
    EXPECT_FALSE(ProgressStore::Open(folder / "plain-file/store"));
    EXPECT_TRUE(Log::Contains("progress is kept in memory only"));
    EXPECT_FALSE(ProgressStore::IsOpen());
    // Without an open store, writes still go to memory and can be read for the rest of the run.
    ProgressStore::SetInt("COINS", 100);
    EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 100);
    EXPECT_TRUE(Log::Contains("no store is open"));
    EXPECT_EQ(Slurp(folder / "plain-file"), "x");
}

TEST_F(ProgressStoreTest, CheckpointFoldsTheLogIntoTheDatabaseFile) {
    ASSERT_TRUE(ProgressStore::Open(dir()));
    for (int i = 0; i < 20; ++i)
        ProgressStore::SetInt("COINS", i * 100);
    EXPECT_GT(fs::file_size(file() + "-wal"), 0u) << "writes go to the log until a checkpoint";
    ProgressStore::Checkpoint();
    // The database file alone, without its log, now holds every value.
    fs::create_directories(folder / "copy");
    // The copy is made before RATED is written, so the copy must lack that key while the original
    // has it.
    fs::copy_file(file(), folder / "copy" + "/" + ProgressStore::kFileName);
    ProgressStore::SetInt("RATED", 1);
    ProgressStore::Close();
    ASSERT_TRUE(ProgressStore::Open(folder / "copy"));
    // The last loop step wrote 19 * 100 = 1900.
    EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 1900);
    EXPECT_FALSE(ProgressStore::HasKey("RATED"));
    // The copy is still open here; opening another folder switches the store over without a
    // separate Close.
    ASSERT_TRUE(ProgressStore::Open(dir()));
    EXPECT_EQ(ProgressStore::GetInt("RATED", 0), 1);
    EXPECT_EQ(fs::file_size(file() + "-wal"), 0u) << "opening folds and truncates the log";
}

TEST_F(ProgressStoreTest, OpenTemporaryGivesAFreshStoreAndRemovesItsFolderOnClose) {
    ASSERT_TRUE(ProgressStore::OpenTemporary());
    // Taken as a string before closing, since it is needed afterwards to check that the folder is
    // gone.
    std::string temporary = ProgressStore::folder();
    ProgressStore::SetInt("COINS", 1);
    EXPECT_TRUE(fs::exists(temporary + "/" + ProgressStore::kFileName));
    ProgressStore::Close();
    EXPECT_FALSE(fs::exists(temporary));
    ASSERT_TRUE(ProgressStore::OpenTemporary());
    // The 1 written above must not show up, as the second temporary store shares nothing with the
    // first.
    EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 0);
}

TEST_F(ProgressStoreTest, TheDefaultFolderFollowsTheUsersDataHome) {
    // The value is copied because a later setenv may invalidate the pointer from getenv. The
    // optional keeps an unset variable apart from one set to empty text, so restore can put back
    // either state.
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    std::optional<std::string> xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(ProgressStore::DefaultFolder(), "/data/home/parkyard");
    // The XDG rules say that relative paths are to be ignored, so the folder under HOME is used,
    // just as when the variable is unset.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(ProgressStore::DefaultFolder(), "/home/player/.local/share/parkyard");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ProgressStore::DefaultFolder(), "/home/player/.local/share/parkyard");
    // The environment belongs to the whole process, so later tests would see the changed values.
    // The checks above are EXPECT and not ASSERT, so a failure does not skip this step.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}
