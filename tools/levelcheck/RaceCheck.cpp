// The AI car replays a drive chosen by the check rather than drawn, so every stored drive is raced.
// Its time to the line is taken from its run alone, which ends when it crosses; the race itself ends
// as soon as either car wins.
#include "tools/levelcheck/RaceCheck.h"

#include "ai/AI_Vehicle.h"
#include "ai/DrivingRecord.h"
#include "devtools/autopilot/Autopilot.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelLoadNotice.h"
#include "tools/runkit/ChildRuns.h"
#include "tools/runkit/FinishLineWatch.h"
#include "tools/runkit/HeadlessGame.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Resources.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {
// Bounds a run in which neither car brings the race to an end.
constexpr float kRaceLimit = 60.0f; // seconds of game time; the longest drive is 50 s
constexpr int kCar = 0;

// Makes the AI car replay `slot` of its record; empty, or why it cannot.
std::string ForceDrive(GamePlayManager& run, int slot);

std::string RunName(const RaceRun& run) {
    return "race:" + std::to_string(run.level) + " drive " + std::to_string(run.slot) +
           (run.solo ? " alone" : "");
}

// Starts this program again with --race-run, so that main() hands the drive to RaceOne, and reads
// the result line back. A result is always returned: if none can be read, one whose failure gives
// the child's status.
RaceResult RaceChild(const std::string& self, const RaceRun& run, const std::string& assets, bool verbose) {
    std::string command = ShellQuoted(self) + " --race-run " + std::to_string(run.level) + ":" +
                          std::to_string(run.slot) + (run.solo ? " --solo" : "") +
                          (assets.empty() ? "" : " --assets " + ShellQuoted(assets)) +
                          (verbose ? " --verbose" : "");
    ChildOutput child = RunChild(command);
    // The last tag counts, as RaceOne prints its line after the run's other output.
    size_t at = child.text.rfind("RACE ");
    std::optional<RaceResult> parsed;
    if (at != std::string::npos)
        parsed = ParseRaceResultLine(child.text.substr(at, child.text.find('\n', at) - at));
    // The child's output is also shown without `verbose` when no result could be read from it,
    // since it may tell why.
    if (!parsed || verbose) std::fprintf(stderr, "---- %s\n%s", RunName(run).c_str(), child.text.c_str());
    if (parsed) return *parsed;
    RaceResult r;
    r.failure = "the run's process printed no result (status " + std::to_string(child.status) + ")";
    return r;
}

// The number of straight drives the level's record holds, or a problem.
int StoredDrives(int level, std::string* problem) {
    std::optional<std::string> text = Resources::LoadText(driving_record::ResourceName(level));
    if (!text) {
        *problem = "no record " + driving_record::ResourceName(level) +
                   " (the release build makes them: make levelcheck)";
        return 0;
    }
    std::string why;
    std::optional<VehicleDataRecord> record =
        driving_record::Parse(std::move(*text), driving_record::ResourceName(level), &why);
    if (!record) {
        *problem = why;
        return 0;
    }
    int drives = 0;
    for (const RecordableDataList& slot : record->data_body.straightModeData.recordDataArray)
        drives += slot.record_array.empty() ? 0 : 1;
    // A readable record without drives must carry a problem as well, or its row would fail without
    // a reason.
    if (drives == 0) *problem = "the record holds no straight drive";
    return drives;
}
} // namespace

// Runs one race in this process and prints its result line. Whatever prevents the race goes into
// `failure`, and the exit status stays 0, so the parent judges by the line alone.
int RaceOne(const RaceRun& run, const std::string& assets, bool verbose) {
    HeadlessGame headless(assets, verbose);
    RaceResult result;
    GamePlayManager* game =
        headless.error().empty() ? headless.Load(GameModes::aiMultiplayer, run.level, kCar, false) : nullptr;
    // Placed before the first frame of the loop below, so that it is there for the whole race.
    FinishLineWatch* watch = game ? FinishLineWatch::Place(*game) : nullptr;
    GameObject* notice = GameObject::Find(LevelLoadNotice::kObjectName);
    auto* damaged = notice ? notice->GetComponent<LevelLoadNotice>() : nullptr;
    if (!game) {
        result.failure = headless.error();
    } else if (damaged) {
        result.failure = "the level's file is damaged: " + damaged->reason;
    } else if (!watch) {
        result.failure = "the level has no finish line";
    } else if (std::string why = ForceDrive(*game, run.slot); !why.empty()) {
        result.failure = why;
    } else {
        // In the run alone nothing is created to drive the player's car, so the AI car can be
        // timed to the line.
        if (!run.solo) GameObject::Create("autopilot")->AddComponent<Autopilot>();
        // Contacts are counted as lives lost, so the number is taken before the loop: 3 at the
        // start and 2 at the end make one contact.
        const int lives = game->totalLivesRemaining;
        const float limit = Time::time() + kRaceLimit;
        // On a timeout neither flag is set, so both won and lost stay false; RaceVerdict reports
        // that as a car that did not reach the line or did not finish.
        while (!game->levelCompleted && !game->levelFailed && Time::time() < limit)
            HeadlessGame::Frame();
        result.won = game->levelCompleted;
        result.lost = game->levelFailed;
        result.contacts = lives - game->totalLivesRemaining;
        // A negative mark means the car has not crossed, while 0 counts as a crossing. In a race
        // the loser's time often stays -1, which is why the AI car's time is taken from its run
        // alone.
        result.playerLine = watch->playerAt >= 0 ? FinishLineWatch::Seconds(watch->playerAt) : -1.0f;
        result.opponentLine = watch->opponentAt >= 0 ? FinishLineWatch::Seconds(watch->opponentAt) : -1.0f;
    }
    std::printf("%s\n", RaceResultLine(result).c_str());
    std::fflush(stdout);
    return 0;
}

// Counts each level's drives, runs two child processes per drive on up to `jobs` threads, then
// adds the pairs to their levels and prints the table. Returns 0 only when every level passed.
int RaceAll(const std::string& self, const std::vector<int>& levels, int jobs, const std::string& assets,
            bool verbose) {
    auto began = std::chrono::steady_clock::now();
    // the records are counted here, from the same assets the runs will read
    if (!assets.empty()) DataFolder::SetPath(assets);
    std::vector<LevelRaces> races(levels.size());
    std::vector<RaceRun> runs;
    for (size_t i = 0; i < levels.size(); ++i) {
        races[i].level = levels[i];
        // A level with a problem has no drives and so adds no runs; its row still appears, with
        // the problem, and counts as failed.
        races[i].drives = StoredDrives(levels[i], &races[i].problem);
        for (int slot = 0; slot < races[i].drives; ++slot) {
            // The run alone goes in at the even index and its race right after it. A level with
            // two drives fills 0 to 3, and the pairing after the join depends on this order.
            runs.push_back({levels[i], slot, true});
            runs.push_back({levels[i], slot, false});
        }
    }
    std::vector<RaceResult> results(runs.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    // With no runs at all no thread is started, and the table is still printed.
    for (int w = 0; w < std::min<int>(jobs, static_cast<int>(runs.size())); ++w)
        workers.emplace_back([&] {
            // Each index is drawn once, so the workers write to separate results and need no lock
            // for them.
            for (size_t i; (i = next++) < runs.size();)
                results[i] = RaceChild(self, runs[i], assets, verbose);
        });
    for (std::thread& t : workers)
        t.join();
    // Done after the join and on this thread only, because LevelRaces::Add changes totals that a
    // level's drives share. The step of 2 takes up the pairs as they were stored.
    for (size_t i = 0; i + 1 < runs.size(); i += 2)
        for (LevelRaces& l : races)
            if (l.level == runs[i].level) l.Add(runs[i].slot, results[i], results[i + 1]);

    std::printf("%s\n", RaceTableHeader().c_str());
    int passed = 0, won = 0, raced = 0;
    for (const LevelRaces& l : races) {
        std::printf("%s\n", RaceTableRow(l).c_str());
        passed += l.Passed() ? 1 : 0;
        won += l.won;
        raced += l.drives;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("levelcheck: AI race: %d of %d races won, %d of %zu levels passed; %.1f s on %d jobs\n", won,
                raced, passed, levels.size(), wall, jobs);
    // The failed levels are repeated below the summary, with their reasons.
    for (const LevelRaces& l : races)
        if (!l.Passed()) std::printf("FAILED %s\n", RaceTableRow(l).c_str());
    return passed == static_cast<int>(levels.size()) ? 0 : 1;
}

namespace {
// Must run after the level is loaded, when the AI car exists, and before the race loop, so that
// the whole race follows the chosen drive.
std::string ForceDrive(GamePlayManager&, int slot) {
    auto* ai = static_cast<AI_Vehicle*>(Engine::Get().FindFirstOfType(TypeOf<AI_Vehicle>()));
    if (!ai) return "no AI car in the race";
    // Drives are numbered from 0: with 3 available, slot 2 is the last one accepted and 3 is
    // refused.
    if (slot >= ai->availableRecords)
        return "the AI car found " + std::to_string(ai->availableRecords) + " drive(s), not drive " +
               std::to_string(slot);
    // every drive starts on the level's start point, so a sample already applied from the drawn drive
    // is the pose this one would have given: the replay goes on from the same index
    ai->currentAI_number = slot;
    return "";
}
} // namespace
