// levelcheck: drives every shipped level of every mode with every car of the garage (or those asked
// for) with the autopilot, headless at fixed 1/60 s frames, each run in a child process of its own with
// a fresh data folder, and prints a table. Exits 1 when any run is not parked without a hurdle contact
// inside its countdown.
#include "devtools/autopilot/Autopilot.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelLoadNotice.h"
#include "scenes/PlayerCarBuilder.h"
#include "tools/levelcheck/LevelRuns.h"
#include "tools/levelcheck/RaceCheck.h"
#include "tools/runkit/ChildRuns.h"
#include "tools/runkit/HeadlessGame.h"
#include "tools/runkit/LevelList.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {
constexpr float kUntimedLimit = 150.0f; // seconds of game time a run without a countdown may take

const char* kUsage =
    "usage: levelcheck [--only beginner:1,expert:5,reverse:7,timetrial:3] [--car all|N|N,M,...] [--jobs N]\n"
    "                  [--assets DIR] [--verbose]\n"
    "       levelcheck --race [--levels 1-20|3,7] [--jobs N] [--assets DIR] [--verbose]\n"
    "                  (the AI race: the autopilot against every stored drive of each level)\n";

// One run in this process: the game started as a headless run would, the car chosen as the garage
// stores it, the level through the menu's hand-over values, and the autopilot driving until it parks
// or gives up.
int RunOne(const LevelRun& run, const std::string& assets, bool verbose) {
    HeadlessGame headless(assets, verbose);
    RunResult result;
    // Load is tried only when the headless game came up without an error; a null game from either
    // step is reported through headless.error().
    GamePlayManager* game =
        headless.error().empty() ? headless.Load(run.mode, run.level, run.car, false) : nullptr;
    if (!game) {
        result.failure = headless.error();
    } else {
        // Read before the loop below steps any frame, so this is the countdown the run starts
        // with. It stays 0 in a level that is not time based.
        if (game->isTimeBasedLevel) result.countdown = game->timeCounterInSecs;
        // a level whose file could not be used plays an open yard: parking there proves nothing
        GameObject* notice = GameObject::Find(LevelLoadNotice::kObjectName);
        auto* damaged = notice ? notice->GetComponent<LevelLoadNotice>() : nullptr;
        auto* pilot = GameObject::Create("autopilot")->AddComponent<Autopilot>();
        const float began = Time::time();
        // A timed run gets one second more than its countdown: with 60 s the loop stops at 61 s,
        // so a park at 60.5 s is still recorded as solved and then turned down by Passed() for
        // being late.
        const float limit = began + (result.countdown > 0.0f ? result.countdown + 1.0f : kUntimedLimit);
        // A damaged level ends the loop before its first frame; otherwise the pilot finishes, by
        // parking or giving up, or the time runs out.
        while (!damaged && !pilot->done() && Time::time() < limit)
            HeadlessGame::Frame();
        const AutopilotReport& r = pilot->report;
        result.solved = r.solved;
        // An unsolved run reports the game time it used up, as the pilot has no parking time to
        // give.
        result.seconds = r.solved ? r.seconds : Time::time() - began;
        result.contacts = r.hurdleContacts;
        result.plans = r.plans;
        result.planMs = r.planMsTotal;
        result.planMsWorst = r.planMsWorst;
        result.expansionsWorst = r.expansionsWorst;
        // The pilot's own reason comes first; a run neither failed nor solved can only have left
        // the loop by the limit or by the damaged level, and the next line replaces the text for
        // the latter.
        result.failure = r.failed ? r.failure : r.solved ? "" : "out of time";
        if (damaged) result.failure = "the level's file is damaged: " + damaged->reason;
    }
    // This line is the only way the result reaches the parent, which searches the output for its
    // tag. The exit status is 0 even for a failed run, so the verdict has to be read from the
    // line.
    std::printf("%s\n", ResultLine(result).c_str());
    std::fflush(stdout);
    return 0;
}

// Runs `run` in a child process of this program and reads its result line; with `verbose` the
// child's other output is passed on.
RunResult RunChildRun(const std::string& self, const LevelRun& run, const std::string& assets, bool verbose) {
    // Builds the command that main() turns back into RunOne: --run with one level and --car with
    // one number, both needed there. The two paths are quoted for the shell.
    std::string command = ShellQuoted(self) + " --run " + RunName(run) + " --car " + std::to_string(run.car) +
                          (assets.empty() ? "" : " --assets " + ShellQuoted(assets)) +
                          (verbose ? " --verbose" : "");
    const std::string heading = "---- " + RunName(run) + " car " + std::to_string(run.car);
    RunResult result;
    // Set in advance, so that it stands if the child prints no result line or one that cannot be
    // parsed.
    result.failure = "the run's process printed no result";
    ChildOutput child = RunChild(command);
    if (child.status == -1) {
        result.failure = "cannot start a run's process";
        return result;
    }
    const std::string& output = child.text;
    // The last tag is taken, since the result is printed after whatever the game wrote. Without a
    // line break after it, the substr below simply runs to the end of the text.
    size_t at = output.rfind("RESULT ");
    if (at != std::string::npos) {
        if (auto parsed = ParseResultLine(output.substr(at, output.find('\n', at) - at))) result = *parsed;
        if (verbose) std::fprintf(stderr, "%s\n%s", heading.c_str(), output.substr(0, at).c_str());
    } else {
        // A process that died before its result line is named by its status. Its whole output then
        // goes to stderr, even without `verbose`, as it is the only clue to the cause.
        if (child.status != 0)
            result.failure = "the run's process ended with status " + std::to_string(child.status);
        std::fprintf(stderr, "%s\n%s", heading.c_str(), output.c_str());
    }
    return result;
}

// Takes a copy because it sorts. An odd count gives the middle value and an even one the mean of
// the middle two: 1, 2, 3, 4 gives 2.5. An empty list gives 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}
} // namespace

int main(int argc, char** argv) {
    // The defaults are the full check: every run of AllRuns with every car. The options are only
    // collected in the loop below and acted on after it, so their order on the command line does
    // not matter.
    std::vector<LevelRun> runs = AllRuns();
    std::vector<int> cars;
    for (int car = 0; car < PlayerCarBuilder::kCarCount; ++car)
        cars.push_back(car);
    int jobs = 2;
    bool verbose = false;
    std::string assets;
    std::optional<LevelRun> single;
    bool race = false;
    std::vector<int> raceLevels = *ParseLevelList("1-20");
    std::optional<RaceRun> singleRace;
    bool solo = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps `i` past the value it returns. An option at the end of the line gets an empty
        // string, which --only, --run, --car, --jobs and --assets turn into a usage error.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        std::string error;
        if (a == "--only" || a == "--run") {
            auto parsed = ParseRuns(next(), &error);
            // A list of two runs parses well and leaves `error` empty, though --run wants exactly
            // one; the message below falls back to its own words for that case.
            if (!parsed || (a == "--run" && parsed->size() != 1)) {
                std::fprintf(stderr, "levelcheck: %s\n%s",
                             error.empty() ? "--run takes one run" : error.c_str(), kUsage);
                return 2;
            }
            if (a == "--run")
                single = parsed->front();
            else
                runs = *parsed;
        } else if (a == "--car") {
            auto parsed = ParseCars(next(), PlayerCarBuilder::kCarCount, &error);
            if (!parsed) {
                std::fprintf(stderr, "levelcheck: %s\n%s", error.c_str(), kUsage);
                return 2;
            }
            cars = *parsed;
        } else if (a == "--jobs") {
            // atoi gives 0 for text that is not a number, so the test for less than 1 turns that
            // down too.
            jobs = std::atoi(next().c_str());
            if (jobs < 1) {
                std::fprintf(stderr, "levelcheck: --jobs takes a number from 1 up\n%s", kUsage);
                return 2;
            }
        } else if (a == "--assets") {
            assets = next();
            if (assets.empty()) {
                std::fprintf(stderr, "levelcheck: --assets takes a folder\n%s", kUsage);
                return 2;
            }
        } else if (a == "--race") {
            race = true;
        } else if (a == "--levels") {
            auto parsed = ParseLevelList(next());
            if (!parsed) {
                std::fprintf(stderr, "levelcheck: --levels takes levels from 1 up, such as 1-20 or 3,7\n%s",
                             kUsage);
                return 2;
            }
            raceLevels = *parsed;
        } else if (a == "--race-run") { // one run of the AI race, in a process of its own: LEVEL:DRIVE
            std::string item = next();
            size_t colon = item.find(':');
            auto level = ParseWhole(item.substr(0, colon));
            // The missing colon has to be tested first: npos + 1 wraps to 0, and the substr would
            // read the whole item as the drive.
            auto slot = colon == std::string::npos ? std::nullopt : ParseWhole(item.substr(colon + 1));
            if (!level || !slot || *level < 1 || *slot < 0) {
                std::fprintf(stderr, "levelcheck: --race-run takes LEVEL:DRIVE\n%s", kUsage);
                return 2;
            }
            singleRace = RaceRun{*level, *slot, false};
        } else if (a == "--solo") {
            solo = true;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "levelcheck: unknown option '%s'\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    // The modes are tried from the narrowest child run outwards: a single race, all races, a
    // single level run, then the full table. --solo is joined in here, so it may stand before or
    // after --race-run.
    if (singleRace) {
        singleRace->solo = solo;
        return RaceOne(*singleRace, assets, verbose);
    }
    if (race) return RaceAll(SelfPath(argv[0]), raceLevels, jobs, assets, verbose);
    if (single) {
        // Without --car the list still holds the whole garage, so a --run needs its car named, as
        // RunChildRun does.
        if (cars.size() != 1) {
            std::fprintf(stderr, "levelcheck: --run takes one car\n%s", kUsage);
            return 2;
        }
        single->car = cars.front();
        return RunOne(*single, assets, verbose);
    }
    // From here on a run carries its car, and `runs` must keep its order and size: results are
    // matched to it by index.
    runs = WithCars(runs, cars);
    std::vector<std::string> carNames;
    for (int car = 0; car < PlayerCarBuilder::kCarCount; ++car)
        carNames.push_back(PlayerCarBuilder::Spec(car).style);

    const std::string self = SelfPath(argv[0]);
    auto began = std::chrono::steady_clock::now();
    // Sized before the threads start and never resized. Each worker writes only to the index it
    // drew, so the results need no lock.
    std::vector<RunResult> results(runs.size());
    std::atomic<size_t> nextRun{0};
    std::mutex printing;
    std::printf("%s\n", TableHeader().c_str());
    std::fflush(stdout);
    std::vector<std::thread> workers;
    // No more threads than runs: --jobs 8 with two runs starts two.
    for (int w = 0; w < std::min<int>(jobs, static_cast<int>(runs.size())); ++w)
        workers.emplace_back([&] {
            // The atomic increment hands each index to one worker; a worker stops when it draws
            // one past the end.
            for (size_t i; (i = nextRun++) < runs.size();) {
                results[i] = RunChildRun(self, runs[i], assets, verbose);
                // Held for one row and its flush, so rows do not mix. They appear as runs finish,
                // not in list order.
                std::lock_guard<std::mutex> lock(printing);
                std::printf("%s\n", TableRow(runs[i], results[i], carNames).c_str());
                std::fflush(stdout);
            }
        });
    // The results may only be read after every worker has been joined.
    for (std::thread& t : workers)
        t.join();

    // A run's planning time is all its plans together: what the level cost to plan.
    int passed = 0;
    std::vector<double> planMs;
    for (const RunResult& r : results) {
        passed += r.Passed() ? 1 : 0;
        // Runs that never planned are left out, as their zeros would pull the median down.
        if (r.plans > 0) planMs.push_back(r.planMs);
    }
    const double worst = planMs.empty() ? 0.0 : *std::max_element(planMs.begin(), planMs.end());
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Per car: how many passed, its slowest single plan and its largest search, and where. The
    // search's size is what the planner's budget counts, the same on every machine.
    int mostExpansions = 0;
    for (int car : cars) {
        int carRuns = 0, carPassed = 0;
        const LevelRun *slowest = nullptr, *largest = nullptr;
        double slowestMs = 0.0;
        int largestExpansions = 0;
        for (size_t i = 0; i < runs.size(); ++i) {
            if (runs[i].car != car) continue;
            ++carRuns;
            carPassed += results[i].Passed() ? 1 : 0;
            // The null test lets a car's first run count even when its worst time is 0, so "-"
            // appears only for a car without runs. On a tie the earlier run keeps the place, here
            // and for the largest search.
            if (!slowest || results[i].planMsWorst > slowestMs) {
                slowest = &runs[i];
                slowestMs = results[i].planMsWorst;
            }
            if (!largest || results[i].expansionsWorst > largestExpansions) {
                largest = &runs[i];
                largestExpansions = results[i].expansionsWorst;
            }
        }
        mostExpansions = std::max(mostExpansions, largestExpansions);
        std::printf("levelcheck: car %d (%s): %d of %d runs passed; slowest plan %.1f ms (%s); largest plan "
                    "%d expansions (%s)\n",
                    car, carNames[static_cast<size_t>(car)].c_str(), carPassed, carRuns, slowestMs,
                    slowest ? RunName(*slowest).c_str() : "-", largestExpansions,
                    largest ? RunName(*largest).c_str() : "-");
    }
    std::printf("levelcheck: %d of %zu runs parked without a hurdle contact in time; plan ms median %.1f, "
                "worst %.1f; largest plan %d expansions of a budget of %d; %.1f s on %d jobs\n",
                passed, runs.size(), Median(planMs), worst, mostExpansions,
                AutopilotSettings{}.planner.maxExpansions, wall, jobs);
    // The failed rows are printed again at the end, this time in list order, where they are easy
    // to find after a long table.
    for (size_t i = 0; i < runs.size(); ++i)
        if (!results[i].Passed()) std::printf("FAILED %s\n", TableRow(runs[i], results[i], carNames).c_str());
    return passed == static_cast<int>(runs.size()) ? 0 : 1;
}
