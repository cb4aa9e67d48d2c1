// The AI race of the level checker: for every level and every drive its record holds, the AI car
// alone (it must reach the finish line: the run is lost to it) and the autopilot racing it (it must
// win, without a hurdle contact); the line each run's process prints, and the rules of the verdict.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct RaceRun {
    int level = 1;
    int slot = 0;      // the record's drive the AI car replays, forced rather than drawn
    bool solo = false; // the AI car alone, the player's car left standing
};

struct RaceResult {
    bool won = false;           // the run was completed: the player's car crossed the line first
    bool lost = false;          // the run failed: the AI car crossed it first (or the lives ran out)
    int contacts = 0;           // hurdle contacts of the player's car
    float playerLine = -1.0f;   // seconds from the start to the finish line; -1: never reached
    float opponentLine = -1.0f; // the same for the AI car
    std::string failure;        // what went wrong in the run's process itself
};

// Why the pair of runs fails the check, or empty: the AI car alone must reach the line and win, and
// the autopilot must win the race first at the line without a hurdle contact.
std::string RaceVerdict(const RaceResult& solo, const RaceResult& race);

std::string RaceResultLine(const RaceResult& r);
std::optional<RaceResult> ParseRaceResultLine(const std::string& line);

// One level's races together, for the table.
struct LevelRaces {
    int level = 0;
    int drives = 0;              // stored straight drives
    float autopilotLine = -1.0f; // the autopilot's time to the line, the slowest of its races
    float aiFastest = -1.0f;     // the AI car's times to the line, alone
    float aiSlowest = -1.0f;
    int won = 0;                       // races the autopilot won
    std::vector<std::string> failures; // one per failed race, naming its drive
    std::string problem;               // the level's record cannot be raced (missing, unreadable, empty)

    void Add(int slot, const RaceResult& solo, const RaceResult& race);
    bool Passed() const { return problem.empty() && failures.empty() && drives > 0 && won == drives; }
};

std::string RaceTableHeader();
std::string RaceTableRow(const LevelRaces& l);
