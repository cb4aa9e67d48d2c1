// Kills a writing process with SIGKILL at random moments: every write it had reported finished must
// survive, and what it left must always read back whole.
#include "CrashText.h"
#include "StorageFixture.h"

#include "platform/storage/ProgressStore.h"
#include "platform/storage/TextFile.h"

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Spawns a separate writer process, gathers the numbers it prints through a pipe, kills it and
// then opens what it left on disk. RunAndKill gives the last reported number, and each test checks
// the stored state against that number and the one after it, because the kill can land between a
// write and its report. The store test carries its data from round to round.
extern char** environ;

namespace {
constexpr int kKills = 60;

// Starts the crash writer, lets it finish at least one write, kills it after `delay`, and answers the
// number of the last write it reported finished (0 when something went wrong).
int RunAndKill(const std::string& mode, const std::string& dir, std::chrono::microseconds delay) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The parent closes its own copy of the write end after the spawn; otherwise a writer that
    // died early would show as a timeout, not as the end of the pipe.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string program = STORAGE_CRASH_WRITER;
    char* argv[] = {program.data(), const_cast<char*>(mode.c_str()), const_cast<char*>(dir.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        return 0;
    }

    std::string acks;
    auto readSome = [&](int timeoutMs) {
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        char buf[4096];
        ssize_t n = ::read(pipeFds[0], buf, sizeof(buf));
        if (n <= 0) return false;
        acks.append(buf, static_cast<size_t>(n));
        return true;
    };
    // Without a first whole line a short delay could kill the writer before it had finished
    // anything.
    while (acks.find('\n') == std::string::npos)
        if (!readSome(10000)) break;
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Reports still in the pipe count too: dropping them would make the answer too low and break
    // the acked + 1 bound.
    while (readSome(0)) {
    }
    ::close(pipeFds[0]);
    if (!WIFSIGNALED(status)) return 0;

    // A cut-off last line is ignored. For "7\n8\n" end is 3 and start is 2, which gives 8.
    size_t end = acks.rfind('\n');
    if (end == std::string::npos) return 0;
    size_t start = acks.rfind('\n', end - 1);
    start = start == std::string::npos ? 0 : start + 1;
    return std::stoi(acks.substr(start, end - start));
}
} // namespace

TEST_F(StorageTest, KilledStoreWriterNeverLosesAFinishedWriteNorLeavesAnUnreadableStore) {
    std::mt19937 rng(20240607);
    std::uniform_int_distribution<int> delayUs(0, 6000);
    std::string dir = folder / "progress";
    int previous = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int acked = RunAndKill("store", dir, std::chrono::microseconds(delayUs(rng)));
        // The writer resumes at the stored n + 1, so even its first report is above previous.
        ASSERT_GT(acked, previous) << "kill " << kill << ": the writer reported no new write";
        size_t logStart = Log::Count();
        ASSERT_TRUE(ProgressStore::Open(dir));
        EXPECT_FALSE(Log::Contains("moved it aside", logStart)) << "kill " << kill;
        int n = ProgressStore::GetInt("n", -1);
        EXPECT_GE(n, acked) << "kill " << kill << ": a finished write was lost";
        EXPECT_LE(n, acked + 1) << "kill " << kill;
        float f = ProgressStore::GetFloat("f", -1.0f);
        // The writer sets "f" after "n": with 12 reported and n at 13, f is 6 or 6.5.
        EXPECT_GE(f, static_cast<float>(acked) * 0.5f) << "kill " << kill;
        EXPECT_LE(f, static_cast<float>(n) * 0.5f) << "kill " << kill;
        // This slot is next rewritten at acked + 10, so it must hold acked exactly.
        EXPECT_EQ(ProgressStore::GetInt("k" + std::to_string(acked % 10), -1), acked) << "kill " << kill;
        ProgressStore::Close();
        previous = n;
    }
}

TEST_F(StorageTest, KilledFileWriterLeavesTheOldTextOrTheNewOneNeverATornFile) {
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> delayUs(0, 8000);
    for (int kill = 0; kill < kKills; ++kill) {
        int acked = RunAndKill("file", folder.path(), std::chrono::microseconds(delayUs(rng)));
        ASSERT_GT(acked, 0) << "kill " << kill << ": the writer reported no write";
        std::optional<std::string> text = TextFile::Read("record.json");
        ASSERT_TRUE(text) << "kill " << kill;
        // Versions 1 and 2 have 150000 b's and 200000 c's, so a mixture matches neither.
        bool whole = *text == CrashFileText(acked) || *text == CrashFileText(acked + 1);
        EXPECT_TRUE(whole) << "kill " << kill << ": " << text->size() << " bytes starting \""
                           << text->substr(0, 16) << "\" after write " << acked;
    }
}
