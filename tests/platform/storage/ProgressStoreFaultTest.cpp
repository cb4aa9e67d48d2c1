// The progress store when things go wrong around it: two games on one data folder, a program changing
// the store behind the game's back, a log damaged by a crash, a full disk, a deleted store, a
// read-only folder, files that are not files and a keeper that cannot copy the files elsewhere.
// Nothing finished may be lost, and the player is told when progress cannot be saved.
#include "StorageFixture.h"

#include "platform/storage/ProgressStore.h"

#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Puts the progress store into failure states and checks what it still holds, what reaches the
// disk and what the player is told. The fixture gives the tests a store folder, a way to hold its
// lock and a way to leave a crashed copy. Rival games run as spawned clients held back by a pipe,
// and cases that lower process limits or drop root run in a forked child. The store is one per
// process, so a test closes it before reopening it or forking. Values are checked after a reopen
// where the claim is about the disk, not the store's memory.
extern char** environ;

namespace fs = std::filesystem;

namespace {
// Lists the databases that were moved aside. The ending is checked as well as the beginning, so a
// log moved along with its database, such as "progress-unreadable-1.db-wal", is not counted as a
// second store. The error code keeps a missing folder from throwing; it then yields an empty list.
std::vector<std::string> AsideFiles(const std::string& dir) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("progress-unreadable-", 0) == 0 && name.size() > 3 &&
            name.substr(name.size() - 3) == ".db")
            found.push_back(entry.path().string());
    }
    return found;
}

// A second game: starts the store client on `dir`, which waits until `release` is closed.
struct Client {
    // These defaults are also what StartClient answers when the pipe or the spawn fails. After a
    // good start Finish must be called once, as it closes the pipe and reaps the process.
    pid_t pid = 0;
    int output = -1;
};

Client StartClient(const std::string& dir, const std::string& key, int value, int release) {
    int out[2];
    // Close-on-exec keeps one client from inheriting the pipe ends meant for another. A stray
    // write end in a second client would hold back the end of file that Finish waits for.
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates made at 0 and 1 do not carry the close-on-exec flag, so they survive into the
    // client while the originals vanish. The client's standard input is thus the release pipe,
    // which reaches end of file when its last write end is closed.
    posix_spawn_file_actions_adddup2(&actions, release, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = STORAGE_STORE_CLIENT, number = std::to_string(value);
    char* argv[] = {program.data(), const_cast<char*>(dir.c_str()), const_cast<char*>(key.c_str()),
                    number.data(), nullptr};
    Client c;
    // posix_spawn returns the error number itself, so the result is compared with 0 and errno is
    // not consulted.
    int rc = posix_spawn(&c.pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        return {};
    }
    c.output = out[0];
    return c;
}

// Waits for the client and answers what it printed, without the line end.
std::string Finish(Client& c) {
    std::string text;
    char buf[512];
    ssize_t n;
    // Reading comes before waitpid, since a client that filled the pipe would otherwise block
    // while its parent waited. The loop ends at end of file, which comes because StartClient
    // closed the parent's write end and the client's exit closes the other.
    while ((n = ::read(c.output, buf, sizeof(buf))) > 0)
        text.append(buf, static_cast<size_t>(n));
    ::close(c.output);
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    // The number is the raw wait status, not the exit code: on Linux an exit code of 1 reads "exit
    // status 256" and a kill by signal 9 reads "exit status 9". Such a text matches none of the
    // answers the tests accept.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "exit status " + std::to_string(status);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// Runs `body` in a child process and answers its exit code, or minus the signal that ended it. The
// child reports through its code alone, as a failed expectation there would go unseen.
int InChild(const std::function<int()>& body) {
    pid_t pid = ::fork();
    // _exit skips the exit handlers and stdio flushing inherited from the test runner, which would
    // otherwise run a second time. An exit code keeps its low 8 bits, so bodies return small
    // numbers, a different one for each check.
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // For example, a body returning 12 gives 12, and a child ended by signal 9 gives -9, so the
    // two outcomes cannot be confused.
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

// Runs a statement over a connection of its own, as an outside program would. The ASSERT leaves
// this helper alone; the calling test carries on after it.
void Sql(const std::string& file, const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Waits up to 2 seconds for a lock held by the store's connection instead of failing at once
    // with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 2000);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// What another program reading the file finds under `key` now: its value as text, or "none".
std::string StoredText(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string text = "none";
    // Read-only, so looking cannot create a missing database. SQLite may hand back a handle even
    // when opening fails, which is why the close below is outside this block.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM progress WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // A failed prepare leaves the statement null, and the answer stays "none". SQLite turns an
        // integer column into text on request, so a stored 120 comes back as "120"; the text is
        // copied before finalize ends its lifetime.
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return text;
}

class ProgressStoreFaultTest : public StorageTest {
public:
    void TearDown() override {
        // The handlers go first: they capture locals of the test body by reference, and those are
        // gone by now, so a call made during Close would reach dead variables.
        ProgressStore::SetSaveProblemHandler(nullptr);
        ProgressStore::SetWrittenHandler(nullptr);
        ProgressStore::Close();
        StorageTest::TearDown();
    }
    // A subfolder, so that a test can put further stores beside it in the same temporary folder.
    std::string dir() const { return folder / "store"; }
    // Takes the folder's lock as another game would; the descriptor to close, or -1.
    int HoldAsAnotherGame() const {
        fs::create_directories(dir());
        // A flock belongs to the open file description, so a lock taken through this descriptor
        // also conflicts with a later open of the file in this same process. That lets one process
        // play both games. The lock lasts until the caller closes the descriptor.
        int holder = ::open((dir() + "/" + ProgressStore::kLockFileName).c_str(), O_RDWR | O_CREAT, 0644);
        if (holder >= 0 && ::flock(holder, LOCK_EX | LOCK_NB) != 0) {
            ::close(holder);
            return -1;
        }
        return holder;
    }
    std::string file() const { return dir() + "/" + ProgressStore::kFileName; }

    // A store in `to` as a crash leaves it: the database with every write still in its log.
    void MakeCrashedStore(const std::string& to, int values) {
        ASSERT_TRUE(ProgressStore::Open(dir()));
        for (int i = 0; i < values; ++i)
            ProgressStore::SetInt("k" + std::to_string(i), i);
        fs::create_directories(to);
        // The copy must be made while the store is open, because SQLite normally folds the log
        // into the database and deletes it when the last connection closes. The "-shm" file is
        // left out, as SQLite rebuilds it from the log.
        for (const char* suffix : {"", "-wal"})
            fs::copy_file(file() + suffix, to + "/" + ProgressStore::kFileName + suffix);
        ProgressStore::Close();
    }
};
} // namespace

TEST_F(ProgressStoreFaultTest, TwoGamesStartingOnAFreshFolderNeverMoveEachOthersStoreAside) {
    // The outcome depends on timing, so one round proves little. Each round uses a folder of its
    // own, since only a folder without a store has the creation race.
    constexpr int kRounds = 40;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string race = folder / ("race" + std::to_string(round));
        int release[2];
        ASSERT_EQ(::pipe2(release, O_CLOEXEC), 0);
        Client a = StartClient(race, "a", round, release[0]);
        Client b = StartClient(race, "b", round, release[0]);
        ::close(release[0]);
        ::close(release[1]); // both start now
        // Finishing them one after the other is no constraint on the race: both clients already
        // run, and the second one's answer waits in its pipe.
        std::string saidA = Finish(a), saidB = Finish(b);

        EXPECT_TRUE(AsideFiles(race).empty()) << "a live store was taken for an unreadable one";
        // Both may say "saved" when one finishes before the other takes the lock. Both being
        // turned away would mean that nobody owned the folder.
        EXPECT_TRUE(saidA == "saved" || saidB == "saved") << saidA << " / " << saidB;
        for (const std::string& said : {saidA, saidB})
            EXPECT_TRUE(said == "saved" || said.find("another game") != std::string::npos) << said;
        ASSERT_TRUE(ProgressStore::Open(race));
        // A client's value is looked for when that client claimed to have saved it; one that was
        // refused owes nothing to the disk.
        if (saidA == "saved") {
            EXPECT_EQ(ProgressStore::GetInt("a", 0), round);
        }
        if (saidB == "saved") {
            EXPECT_EQ(ProgressStore::GetInt("b", 0), round);
        }
        ProgressStore::Close();
    }
}

TEST_F(ProgressStoreFaultTest, ASecondGameOnTheFolderIsToldItCannotSaveAndChangesNothing) {
    ASSERT_TRUE(ProgressStore::Open(dir()));
    ProgressStore::SetInt("x", 5);
    int release[2];
    // With the write end closed before the start, the client finds end of file on its input at
    // once and does not wait.
    ASSERT_EQ(::pipe2(release, O_CLOEXEC), 0);
    ::close(release[1]);
    Client other = StartClient(dir(), "x", 7, release[0]);
    ::close(release[0]);
    std::string said = Finish(other);
    EXPECT_EQ(said, "not saved: Progress cannot be saved: another game is using its data folder");

    ProgressStore::SetInt("x", 5);
    EXPECT_TRUE(ProgressStore::CanSave());
    ProgressStore::Close();
    ASSERT_TRUE(ProgressStore::Open(dir()));
    // The value must be the first game's 5; a 7 here would mean the refused client had written
    // after all.
    EXPECT_EQ(ProgressStore::GetInt("x", 0), 5);
}

TEST_F(ProgressStoreFaultTest, AWriteReachesTheDiskEvenWhenAnotherProgramChangedTheValueMeanwhile) {
    ASSERT_TRUE(ProgressStore::Open(dir()));
    ProgressStore::SetInt("x", 5);
    ProgressStore::SetInt("y", 1);
    // Changes both rows behind the store's back: x is about to be written again with its old
    // value, y is not touched by the game any more.
    Sql(file(),
        "UPDATE progress SET value = 7 WHERE key = 'x'; UPDATE progress SET value = 2 WHERE key = 'y'");
    // The store last wrote 5 here, so a shortcut that compared with its own memory would skip the
    // write and leave the outside 7 on disk. For y no write is made, so the outside 2 has to win
    // over the remembered 1.
    ProgressStore::SetInt("x", 5);
    EXPECT_EQ(ProgressStore::GetInt("y", 0), 2) << "the outside change is seen once noticed";
    ProgressStore::Close();
    ASSERT_TRUE(ProgressStore::Open(dir()));
    EXPECT_EQ(ProgressStore::GetInt("x", 0), 5);
    EXPECT_EQ(ProgressStore::GetInt("y", 0), 2);
}

TEST_F(ProgressStoreFaultTest, ADamagedLogMovesAsideWithItsDatabaseAndWhatCanBeReadIsKept) {
    constexpr int kValues = 10;
    std::string crashed = folder / "crashed", log = crashed + "/" + ProgressStore::kFileName + "-wal";
    MakeCrashedStore(crashed, kValues);
    std::string wal = Slurp(log);
    // The log's header takes 32 bytes; the page size and frame positions below are worked out from
    // it.
    ASSERT_GE(wal.size(), 32u);
    // The page size is stored big-endian, and its two low bytes are at 10 and 11: 0x10 and 0x00
    // give 4096.
    size_t pageSize = (static_cast<unsigned char>(wal[10]) << 8) | static_cast<unsigned char>(wal[11]);
    // A frame is a 24-byte header followed by one page. With 4096-byte pages it takes 4120 bytes,
    // so the frame with index 5 starts at 32 + 5 * 4120 = 20632.
    size_t frame = 24 + pageSize, frames = (wal.size() - 32) / frame;
    ASSERT_GE(frames, static_cast<size_t>(kValues)) << "one frame or more for each write";
    // XOR with a nonzero value is sure to change the byte, so the frame's checksum no longer fits.
    // SQLite's own recovery stops at such a frame, which puts the later writes out of reach.
    wal[32 + 5 * frame + 24 + pageSize / 2] ^= 0x5a; // a flipped byte in the sixth write's page
    Spit(log, wal);

    // Marks the present end of the log, so the messages looked for must come from this Open.
    size_t logStart = Log::Count();
    ASSERT_TRUE(ProgressStore::Open(crashed));
    EXPECT_TRUE(Log::Contains("write-ahead log", logStart));
    EXPECT_TRUE(Log::Contains("damaged", logStart));
    std::vector<std::string> aside = AsideFiles(crashed);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Slurp(aside[0] + "-wal"), wal) << "the damaged log is kept unchanged";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ProgressStore::GetInt("k" + std::to_string(i), -1), i) << "the writes before the damage";
    ProgressStore::Close();
    ASSERT_TRUE(ProgressStore::Open(crashed));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ProgressStore::GetInt("k" + std::to_string(i), -1), i) << "kept in the new store";
    // Still one: the second Open found the rebuilt store readable and moved nothing more aside.
    EXPECT_EQ(AsideFiles(crashed).size(), 1u);
}

TEST_F(ProgressStoreFaultTest, ALogCutShortByACrashIsNoDamage) {
    // A crash while a write was under way leaves its frames torn at the end of the log; that write had
    // not returned, so dropping it is right and nothing moves aside.
    std::string crashed = folder / "crashed", log = crashed + "/" + ProgressStore::kFileName + "-wal";
    MakeCrashedStore(crashed, 6);
    std::string wal = Slurp(log);
    // Cutting 1000 bytes, less than a 4096-byte page, tears the last frame and leaves the ones
    // before it whole. Of the six values k0 to k5 the last is therefore not asked for below.
    Spit(log, wal.substr(0, wal.size() - 1000));
    ASSERT_TRUE(ProgressStore::Open(crashed));
    EXPECT_TRUE(AsideFiles(crashed).empty());
    EXPECT_FALSE(Log::Contains("damaged"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ProgressStore::GetInt("k" + std::to_string(i), -1), i);
}

TEST_F(ProgressStoreFaultTest, AFullDiskKeepsTheValuesTellsThePlayerOnceAndSavesThemWhenSpaceReturns) {
    ASSERT_TRUE(ProgressStore::Open(dir()));
    ProgressStore::SetInt("before", 1);
    // Closed before the fork: an SQLite connection must not be carried into a child, and an
    // inherited lock on the folder would stand in the way of the child's own Open.
    ProgressStore::Close();
    constexpr int kWrites = 40;
    // The size limit applies to the whole process, so it is set in a child, where it cannot cut
    // off the test runner's own files.
    int code = InChild([&] {
        int told = 0;
        std::string message;
        ProgressStore::SetSaveProblemHandler([&](const std::string& m) {
            ++told;
            message = m;
        });
        if (!ProgressStore::Open(dir())) return 10;
        // Room for a few writes in the log, then every write runs into the limit.
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // The limit counts for each file. With 4096-byte pages the log holds (24576 - 32) / 4120,
        // that is 5 whole frames. A write starting at the limit also raises SIGXFSZ, which ends a
        // process that does not handle or ignore it; that would show as a negative code.
        limit.rlim_cur = 24 * 1024;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;
        for (int i = 0; i < kWrites; ++i)
            ProgressStore::SetInt("w" + std::to_string(i), i);
        // A checkpoint that runs into the same limit belongs to the same problem and must not tell
        // the player again.
        ProgressStore::Checkpoint();
        if (ProgressStore::CanSave()) return 12;
        if (told != 1) return 13;
        if (message.rfind("Progress cannot be saved", 0) != 0 || ProgressStore::SaveProblem() != message)
            return 14;
        // The values have to be readable during the failure, including those that did not fit on
        // disk.
        for (int i = 0; i < kWrites; ++i)
            if (ProgressStore::GetInt("w" + std::to_string(i), -1) != i) return 15;
        // Only the soft limit was lowered, so it can go back up to the hard limit without
        // privileges.
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_FSIZE, &limit);
        ProgressStore::SetInt("after", 1); // the retry takes every waiting write along
        if (!ProgressStore::CanSave() || !ProgressStore::SaveProblem().empty()) return 16;
        ProgressStore::Close();
        return told == 1 ? 0 : 17;
    });
    ASSERT_EQ(code, 0) << "a negative code is the signal that ended the game";
    ASSERT_TRUE(ProgressStore::Open(dir()));
    EXPECT_EQ(ProgressStore::GetInt("before", 0), 1);
    // Read by the parent from the files alone, as the child's memory is gone. This shows that the
    // retry wrote all the waiting values, not just "after".
    for (int i = 0; i < kWrites; ++i)
        EXPECT_EQ(ProgressStore::GetInt("w" + std::to_string(i), -1), i) << i;
    EXPECT_EQ(ProgressStore::GetInt("after", 0), 1);
}

TEST_F(ProgressStoreFaultTest, WritesThatCannotBeSavedUntilTheEndAreNamedAtClose) {
    ASSERT_TRUE(ProgressStore::Open(dir()));
    ProgressStore::Close();
    int code = InChild([&] {
        if (!ProgressStore::Open(dir())) return 10;
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Set after Open, so that the store is up and running and the failure falls on the write
        // that follows.
        limit.rlim_cur = 1; // nothing more fits in any file
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;
        ProgressStore::SetInt("COINS", 100);
        if (ProgressStore::CanSave()) return 12;
        // Taken after the failed write, so the message naming the key must come from Close itself.
        size_t logStart = Log::Count();
        ProgressStore::Close();
        return Log::Contains("could not be saved: \"COINS\"", logStart) ? 0 : 13;
    });
    EXPECT_EQ(code, 0);
}

TEST_F(ProgressStoreFaultTest, AStoreDeletedWhileTheGameRunsIsRecreatedWithEveryValue) {
    ASSERT_TRUE(ProgressStore::Open(dir()));
    ProgressStore::SetInt("COINS", 100);
    ProgressStore::SetFloat("GAME_MUSIC", 0.25f);
    // Unlinked files stay usable through descriptors that are already open, so writes could go on
    // succeeding into files no one can find again. The store has to notice that its path is gone.
    fs::remove_all(dir());
    ProgressStore::SetInt("PLAYER_CAR", 2);
    EXPECT_TRUE(Log::Contains("recreat"));
    EXPECT_TRUE(ProgressStore::CanSave());
    ProgressStore::Close();
    ASSERT_TRUE(ProgressStore::Open(dir()));
    // COINS and GAME_MUSIC were not written again after the deletion, so they can only have come
    // from the store's memory. The defaults passed here differ from the values, so a lost key
    // shows.
    EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 100);
    EXPECT_EQ(ProgressStore::GetFloat("GAME_MUSIC", 0.5f), 0.25f);
    EXPECT_EQ(ProgressStore::GetInt("PLAYER_CAR", 0), 2);
}

TEST_F(ProgressStoreFaultTest, AStoreInAReadOnlyFolderIsPlayedWithItsValuesAndLeftUnchanged) {
    // As root every folder is writable, so the child gives up root first.
    struct Case {
        const char* name;
        bool leaveLog; // the last run crashed, so the values are still in the log
    };
    for (Case c : {Case{"closed cleanly", false}, Case{"left by a crash", true}}) {
        SCOPED_TRACE(c.name);
        std::string ro = folder / (std::string("ro-") + (c.leaveLog ? "log" : "clean"));
        if (c.leaveLog) {
            MakeCrashedStore(ro, 3);
        } else {
            ASSERT_TRUE(ProgressStore::Open(ro));
            for (int i = 0; i < 3; ++i)
                ProgressStore::SetInt("k" + std::to_string(i), i);
            ProgressStore::Close();
        }
        // The bytes of each file are taken before the child runs, for comparison afterwards.
        std::vector<std::pair<std::string, std::string>> before;
        for (const auto& entry : fs::directory_iterator(ro))
            before.emplace_back(entry.path().string(), Slurp(entry.path().string()));
        // The child loses root and must still be able to pass through the parent folder to reach
        // the store, which an owner-only folder would prevent.
        fs::permissions(folder.path(), fs::perms(0755));
        fs::permissions(ro, fs::perms(0555));
        for (const auto& [path, bytes] : before)
            fs::permissions(path, fs::perms(0444));

        int code = InChild([&] {
            // The group is dropped before the user, because a process that has given up root may
            // no longer change its group.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 10;
            int told = 0;
            ProgressStore::SetSaveProblemHandler([&](const std::string&) { ++told; });
            if (!ProgressStore::Open(ro)) return 11;
            for (int i = 0; i < 3; ++i)
                if (ProgressStore::GetInt("k" + std::to_string(i), -1) != i) return 12;
            if (ProgressStore::CanSave() || told != 1) return 13;
            if (ProgressStore::SaveProblem() != "Progress cannot be saved: the data folder is read-only")
                return 14;
            // A write in a read-only store changes the value for this session: it reads back as 50
            // while the file keeps 0.
            ProgressStore::SetInt("k0", 50);
            if (ProgressStore::GetInt("k0", -1) != 50) return 15;
            ProgressStore::Close();
            return told == 1 ? 0 : 16;
        });
        EXPECT_EQ(code, 0);
        // Gives the folder its write permission back, without which an ordinary user could not
        // delete the files in it.
        fs::permissions(ro, fs::perms(0755));
        for (const auto& [path, bytes] : before)
            EXPECT_EQ(Slurp(path), bytes) << path << " is unchanged";
        // Also catches helper files such as a lock or "-shm". In the crash case the folder must
        // still hold two entries, the database and its log.
        EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(ro), fs::directory_iterator())),
                  before.size())
            << "no file was added";
    }
}

TEST_F(ProgressStoreFaultTest, AFifoOrOtherSpecialFileInPlaceOfTheStoreIsRefusedWithoutWaiting) {
    struct Case {
        const char* name;
        std::string special; // made a FIFO
        std::string open;    // the folder opened
    };
    std::string store = ProgressStore::kFileName;
    const Case cases[] = {
        {"the store", "a/" + store, "a"},
        {"its log", "b/" + store + "-wal", "b"},
        {"its shared memory", "c/" + store + "-shm", "c"},
        {"the data folder", "d", "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string special = folder / c.special;
        fs::create_directories(fs::path(special).parent_path());
        // Opening a FIFO for reading normally blocks until a writer appears, so a store that
        // opened it unchecked would hang the game at its start.
        ASSERT_EQ(::mkfifo(special.c_str(), 0644), 0);
        size_t logStart = Log::Count();
        // Runs on another thread so that a hang becomes a failure after 20 seconds instead of
        // stopping the whole test run.
        auto opened = std::async(std::launch::async, [&] { return ProgressStore::Open(folder / c.open); });
        if (opened.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "the store waits on the FIFO";
            // On Linux, opening a FIFO for both reading and writing does not block and supplies
            // the missing other end, which lets the stuck open return. The wait must follow before
            // leaving this round, as the thread refers to its locals.
            int unblock = ::open(special.c_str(), O_RDWR | O_NONBLOCK);
            opened.wait();
            ::close(unblock);
            continue;
        }
        EXPECT_FALSE(opened.get());
        EXPECT_TRUE(Log::Contains("not a regular file", logStart) || Log::Contains("not a folder", logStart));
        EXPECT_FALSE(ProgressStore::CanSave());
        EXPECT_NE(ProgressStore::SaveProblem().find("Progress cannot be saved"), std::string::npos);
        EXPECT_TRUE(fs::is_fifo(special)) << "the FIFO is left where it is";
        ProgressStore::Close();
    }
}

TEST_F(ProgressStoreFaultTest, ThePlayerIsToldOnceEvenWhenTheHandlerComesAfterTheProblem) {
    fs::create_directories(dir());
    int holder = ::open((dir() + "/progress.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0); // another game holds the folder
    // Open answers true although the folder is taken: the game can be played, and the lack of
    // saving is reported through the handler instead.
    EXPECT_TRUE(ProgressStore::Open(dir()));
    std::vector<std::string> told;
    ProgressStore::SetSaveProblemHandler([&](const std::string& m) { told.push_back(m); });
    // The problem arose before any handler existed, so setting one has to deliver it at once. The
    // write and checkpoint further down must not repeat it.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "Progress cannot be saved: another game is using its data folder");
    ProgressStore::SetInt("COINS", 1);
    ProgressStore::Checkpoint();
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 1);
    ::close(holder);
}

// The keeper (the browser page) copies the folder each time it is told, so each telling must come with
// the new value already in the file, and none may come for a store that nobody keeps.
TEST_F(ProgressStoreFaultTest, TheKeeperIsToldOfEachWriteAndCheckpointOnceTheFileHoldsIt) {
    std::vector<std::string> told;
    std::string coinsWhenTold;
    // Reads the file from inside the call, over a separate connection, so a telling sent before
    // the write was committed would show the old value or "none".
    ProgressStore::SetWrittenHandler([&](const std::string& f) {
        told.push_back(f);
        coinsWhenTold = StoredText(file(), "COINS");
    });
    ASSERT_TRUE(ProgressStore::Open(dir()));
    // Opening may tell the keeper too, for instance on creating the file; those calls are not what
    // is counted here.
    told.clear();

    ProgressStore::SetInt("COINS", 120);
    // Asks for at least one call rather than an exact number, so a write may tell the keeper more
    // than once.
    ASSERT_FALSE(told.empty()) << "a write";
    EXPECT_EQ(coinsWhenTold, "120");
    for (const std::string& f : told)
        EXPECT_EQ(f, dir());

    told.clear();
    ProgressStore::SetInt("COINS", 120);
    EXPECT_TRUE(told.empty()) << "the value held already: the files are unchanged";

    ProgressStore::Checkpoint();
    EXPECT_FALSE(told.empty()) << "a checkpoint";

    ProgressStore::SetWrittenHandler(nullptr);
    ProgressStore::SetInt("COINS", 121);
    ProgressStore::Checkpoint();
    told.clear();
    ProgressStore::SetInt("COINS", 122);
    ProgressStore::Checkpoint();
    EXPECT_TRUE(told.empty()) << "an empty handler stops the calls";
}

TEST_F(ProgressStoreFaultTest, NoKeeperIsToldForATemporaryStoreOrOneThatCannotWrite) {
    int told = 0;
    ProgressStore::SetWrittenHandler([&](const std::string&) { ++told; });
    ASSERT_TRUE(ProgressStore::OpenTemporary());
    ProgressStore::SetInt("COINS", 1);
    ProgressStore::Checkpoint();
    ProgressStore::Close();
    // Checked after Close, so a telling sent while closing would count as well.
    EXPECT_EQ(told, 0) << "a temporary store";

    told = 0;
    int holder = HoldAsAnotherGame();
    ASSERT_GE(holder, 0);
    ASSERT_TRUE(ProgressStore::Open(dir()));
    ProgressStore::SetInt("COINS", 2);
    ProgressStore::Checkpoint();
    ProgressStore::Close();
    EXPECT_EQ(told, 0) << "a store another game holds: nothing of this game's reached its files";
    ::close(holder);
}

TEST_F(ProgressStoreFaultTest, AKeeperThatCannotKeepTheFilesIsASaveProblemUntilItCanAgain) {
    std::vector<std::string> problems;
    ProgressStore::SetSaveProblemHandler([&](const std::string& m) { problems.push_back(m); });
    int written = 0;
    ProgressStore::SetWrittenHandler([&](const std::string&) { ++written; });
    ASSERT_TRUE(ProgressStore::Open(dir()));
    ProgressStore::SetInt("COINS", 10);

    // The reason is joined to the fixed beginning "Progress cannot be saved: " to make the message
    // that both SaveProblem and the handler give.
    ProgressStore::SetOutsideSaveProblem("the browser's storage is full");
    EXPECT_EQ(ProgressStore::SaveProblem(), "Progress cannot be saved: the browser's storage is full");
    EXPECT_FALSE(ProgressStore::CanSave());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], ProgressStore::SaveProblem());

    // the game goes on: values are read and written, and the keeper is still told, so that it can try
    written = 0;
    EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 10);
    ProgressStore::SetInt("COINS", 20);
    EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 20);
    // The keeper's trouble does not hold up the database: the new 20 is in the file, though
    // CanSave stays false until the keeper recovers.
    EXPECT_EQ(StoredText(file(), "COINS"), "20");
    EXPECT_GT(written, 0);
    EXPECT_FALSE(ProgressStore::SaveProblem().empty()) << "a write that reaches the database is not kept yet";

    ProgressStore::SetOutsideSaveProblem("the browser refuses to keep it");
    EXPECT_EQ(problems.size(), 1u) << "the player is told once";
    // Just the beginning is compared, which leaves open whether the first or the latest reason is
    // shown.
    EXPECT_EQ(ProgressStore::SaveProblem().rfind("Progress cannot be saved: ", 0), 0u);

    // Ends the keeper's problem. No write is needed for CanSave to turn true again.
    ProgressStore::SetOutsideSaveProblem("");
    EXPECT_TRUE(ProgressStore::CanSave());
    EXPECT_EQ(ProgressStore::SaveProblem(), "");
    ProgressStore::SetInt("COINS", 30);
    EXPECT_TRUE(ProgressStore::CanSave());

    ProgressStore::SetOutsideSaveProblem("the browser's storage is full");
    EXPECT_FALSE(ProgressStore::CanSave()) << "it can fail again";
    EXPECT_EQ(problems.size(), 1u) << "told once an Open";
    ProgressStore::Close();
    ASSERT_TRUE(ProgressStore::Open(dir()));
    // The 30 was written while the keeper was well, and the later outside problem took nothing
    // away from the database.
    EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 30);
}

TEST_F(ProgressStoreFaultTest, AKeeperProblemNeitherHidesNorClearsADatabaseProblem) {
    int holder = HoldAsAnotherGame();
    ASSERT_GE(holder, 0);
    std::vector<std::string> problems;
    ProgressStore::SetSaveProblemHandler([&](const std::string& m) { problems.push_back(m); });
    ASSERT_TRUE(ProgressStore::Open(dir()));
    const std::string database = "Progress cannot be saved: another game is using its data folder";
    // The lock problem is there first and is the one shown from here on.
    ASSERT_EQ(ProgressStore::SaveProblem(), database);

    ProgressStore::SetOutsideSaveProblem("the browser's storage is full");
    EXPECT_EQ(ProgressStore::SaveProblem(), database);
    // Withdrawing the keeper's reason must clear that reason alone; the folder is still locked, so
    // the store still cannot save.
    ProgressStore::SetOutsideSaveProblem("");
    EXPECT_EQ(ProgressStore::SaveProblem(), database);
    EXPECT_FALSE(ProgressStore::CanSave());
    // Exactly one message in all: the keeper's problem, arriving second, did not reach the player
    // as another notice.
    EXPECT_EQ(problems, std::vector<std::string>{database});
    ::close(holder);
}
