// Run lists, result lines and table rows.
#include "tools/levelcheck/LevelRuns.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace {
// ParseResultLine and RunChildRun spell this tag out for themselves, so a change here must be made
// there too.
constexpr const char* kResultTag = "RESULT";

// The modes whose levels the autopilot drives alone; the multiplayer modes race another car.
constexpr GameModes kCheckedModes[] = {GameModes::beginner, GameModes::expert, GameModes::reverseExpert,
                                       GameModes::timetrial};

// Compares with CheckName, so the names accepted in a list are the ones RunName prints and a
// child's --run can be read back.
std::optional<GameModes> ModeByCheckName(const std::string& name) {
    for (GameModes mode : kCheckedModes)
        if (CheckName(mode) == name) return mode;
    return std::nullopt;
}

// The whole string must be a number that fits an int: "3x", an empty string and an overflow all
// give nullopt. A minus sign is accepted, so callers check the range themselves.
std::optional<int> Whole(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}
} // namespace

std::string CheckName(GameModes mode) {
    // the one mode name cut short, to keep run lists such as reverse:7 quick to type
    return mode == GameModes::reverseExpert ? "reverse" : ModeName(mode);
}

std::vector<LevelRun> AllRuns(int levels) {
    std::vector<LevelRun> runs;
    for (GameModes mode : kCheckedModes)
        for (int level = 1; level <= levels; ++level)
            runs.push_back({mode, level});
    return runs;
}

// Works item by item: "expert:3-5" splits at the colon into mode and levels, then at the dash into
// 3 and 5, and adds three runs. One bad item rejects the whole list.
std::optional<std::vector<LevelRun>> ParseRuns(const std::string& list, std::string* error) {
    std::vector<LevelRun> runs;
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        size_t colon = item.find(':');
        auto mode = colon == std::string::npos ? std::nullopt : ModeByCheckName(item.substr(0, colon));
        std::string levels = colon == std::string::npos ? "" : item.substr(colon + 1);
        size_t dash = levels.find('-');
        // Without a dash the substr takes all of the text, and the single level serves as both
        // first and last.
        auto first = Whole(levels.substr(0, dash));
        auto last = dash == std::string::npos ? first : Whole(levels.substr(dash + 1));
        if (!mode || !first || !last || *first < 1 || *last < *first) {
            if (error)
                *error =
                    "'" + item +
                    "' is not MODE:LEVEL or MODE:FIRST-LAST (modes: beginner, expert, reverse, timetrial)";
            return std::nullopt;
        }
        for (int level = *first; level <= *last; ++level)
            runs.push_back({*mode, level});
    }
    // An empty list yields no items at all, so the loop finds no fault in it and it has to be
    // caught here.
    if (runs.empty()) {
        if (error) *error = "no runs listed";
        return std::nullopt;
    }
    return runs;
}

// Cars are numbered from 0, so with a carCount of 3 the numbers 0 to 2 are accepted. `error` may
// be null, as in ParseRuns.
std::optional<std::vector<int>> ParseCars(const std::string& list, int carCount, std::string* error) {
    std::vector<int> cars;
    if (list == "all") {
        for (int car = 0; car < carCount; ++car)
            cars.push_back(car);
        return cars;
    }
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        auto car = Whole(item);
        if (!car || *car < 0 || *car >= carCount) {
            if (error)
                *error =
                    "'" + item + "' is not a car (cars: 0 to " + std::to_string(carCount - 1) + ", or all)";
            return std::nullopt;
        }
        // A repeated car is dropped and the first mention sets the order: "2,0,2" gives 2, 0.
        // main() sums up car by car and relies on each appearing once.
        if (std::find(cars.begin(), cars.end(), *car) == cars.end()) cars.push_back(*car);
    }
    if (cars.empty()) {
        if (error) *error = "no cars listed";
        return std::nullopt;
    }
    return cars;
}

// The cars are the outer loop: runs A and B with cars 0 and 1 give A0, B0, A1, B1. Any car already
// set in a run is replaced.
std::vector<LevelRun> WithCars(const std::vector<LevelRun>& runs, const std::vector<int>& cars) {
    std::vector<LevelRun> out;
    for (int car : cars)
        for (LevelRun run : runs) {
            run.car = car;
            out.push_back(run);
        }
    return out;
}

std::string RunName(const LevelRun& run) {
    return CheckName(run.mode) + ":" + std::to_string(run.level);
}

std::string ResultLine(const RunResult& r) {
    char buf[256];
    // The field names and their order must match the format in ParseResultLine, which reads them
    // by position.
    std::snprintf(buf, sizeof buf,
                  "%s solved=%d seconds=%.3f countdown=%.1f contacts=%d plans=%d planms=%.3f worstms=%.3f "
                  "worstexp=%d",
                  kResultTag, r.solved ? 1 : 0, r.seconds, r.countdown, r.contacts, r.plans, r.planMs,
                  r.planMsWorst, r.expansionsWorst);
    // the failure goes last: it may hold spaces
    return std::string(buf) + (r.failure.empty() ? "" : " failure=" + r.failure);
}

std::optional<RunResult> ParseResultLine(const std::string& line) {
    RunResult r;
    int solved = 0;
    // One more than the 199 characters the format may store, for the terminator. The zeros make it
    // an empty string when the line has no failure.
    char failure[200] = {};
    int n = std::sscanf(line.c_str(),
                        "RESULT solved=%d seconds=%f countdown=%f contacts=%d plans=%d planms=%lf "
                        "worstms=%lf worstexp=%d failure=%199[^\n]",
                        &solved, &r.seconds, &r.countdown, &r.contacts, &r.plans, &r.planMs, &r.planMsWorst,
                        &r.expansionsWorst, failure);
    // Eight values are converted without a failure and nine with one, so anything less is not a
    // complete result line.
    if (n < 8) return std::nullopt;
    r.solved = solved != 0;
    r.failure = failure;
    return r;
}

std::string TableHeader() {
    return "car           level  mode       solved  time (s)  countdown  contacts  plans  plan ms  worst ms  "
           "worst exp";
}

std::string TableRow(const LevelRun& run, const RunResult& r, const std::vector<std::string>& carNames) {
    char buf[320];
    char countdown[16] = "-";
    if (r.countdown > 0.0f) std::snprintf(countdown, sizeof countdown, "%.0f", r.countdown);
    // A car number outside the list leaves the name blank, and the row is still printed.
    const std::string name = run.car >= 0 && static_cast<size_t>(run.car) < carNames.size()
                                 ? carNames[static_cast<size_t>(run.car)]
                                 : "";
    std::snprintf(buf, sizeof buf, "%d %-10s  %5d  %-9s  %-6s  %8.1f  %9s  %8d  %5d  %7.1f  %8.1f  %9d",
                  run.car, name.c_str(), run.level, CheckName(run.mode).c_str(), r.solved ? "yes" : "NO",
                  r.seconds, countdown, r.contacts, r.plans, r.planMs, r.planMsWorst, r.expansionsWorst);
    std::string row = buf;
    // A solved run without a failure text can only miss Passed() through a contact or the
    // countdown, which is what the first wording covers.
    if (!r.Passed())
        row += "  <- " + (r.failure.empty() ? std::string(r.solved ? "hurdle contact or late" : "not solved")
                                            : r.failure);
    return row;
}
