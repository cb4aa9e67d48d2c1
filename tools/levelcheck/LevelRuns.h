// The level checker's runs: which levels of which modes, the one-line result a run's process prints,
// and the table row it becomes.
#pragma once

#include "core/GameModes.h"

#include <optional>
#include <string>
#include <vector>

struct LevelRun {
    GameModes mode = GameModes::beginner;
    int level = 1;
    int car = 0; // the garage's car, as the "PLAYER_CAR" progress key numbers it
    bool operator==(const LevelRun&) const = default;
};

struct RunResult {
    bool solved = false;
    float seconds = 0.0f;   // game time until the park
    float countdown = 0.0f; // the time-trial countdown it ran against; 0 without one
    int contacts = 0;       // hurdle contacts
    int plans = 0;
    double planMs = 0.0; // all plans, wall-clock milliseconds
    double planMsWorst = 0.0;
    int expansionsWorst = 0; // the most search states one plan expanded
    std::string failure;     // why not solved
    // Solved without a contact, and inside the countdown where there is one.
    bool Passed() const { return solved && contacts == 0 && (countdown <= 0.0f || seconds <= countdown); }
};

// The mode's name in the checker's lists: beginner, expert, reverse, timetrial.
std::string CheckName(GameModes mode);
// Every run of the full check: beginner 1..20 forwards, expert 1..20, reverse expert 1..20, time trial 1..20.
std::vector<LevelRun> AllRuns(int levels = 20);
// "beginner:1,expert:5,reverse:7" (also "mode:1-20" ranges); nullopt and `error` when malformed.
std::optional<std::vector<LevelRun>> ParseRuns(const std::string& list, std::string* error);
// "all" (every car of the garage's `carCount`), "3" or "0,3": the cars' numbers in order, each once;
// nullopt and `error` when malformed or out of range.
std::optional<std::vector<int>> ParseCars(const std::string& list, int carCount, std::string* error);
// Each of `runs` with each of `cars`, car by car.
std::vector<LevelRun> WithCars(const std::vector<LevelRun>& runs, const std::vector<int>& cars);
std::string RunName(const LevelRun& run); // "expert:5", the run's level whatever its car

// The line a run's process prints last, and its reading; nullopt for any other line.
std::string ResultLine(const RunResult& r);
std::optional<RunResult> ParseResultLine(const std::string& line);

// The table's rows name the car by `carNames[run.car]` where there is one.
std::string TableHeader();
std::string TableRow(const LevelRun& run, const RunResult& r, const std::vector<std::string>& carNames);
