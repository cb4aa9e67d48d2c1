/*
 * Carries the outcome of one race from the process that ran it to the table: a RaceResult is
 * printed as a tagged line, parsed back, judged and folded into its level's row. LevelRaces::Add
 * takes two results for the same drive, the AI car alone and the race, and counts a win when
 * RaceVerdict returns an empty reason. A negative time means the line was not reached, and the
 * table shows it as "-".
 */
#include "tools/levelcheck/AiRaces.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr const char* kRaceTag = "RACE";

std::string Seconds(float s) {
    if (s < 0.0f) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s);
    return buf;
}
} // namespace

std::string RaceVerdict(const RaceResult& solo, const RaceResult& race) {
    // Failures of the processes are ruled out first: such a result may still hold the default -1
    // times, which would put the blame on a car.
    if (!solo.failure.empty()) return "the AI car alone: " + solo.failure;
    if (!race.failure.empty()) return "the race: " + race.failure;
    if (solo.opponentLine < 0.0f || !solo.lost) return "the AI car alone never reached the finish line";
    if (race.lost) return "lost to the AI car";
    if (!race.won) return "the autopilot did not finish";
    if (race.contacts > 0) return "won with " + std::to_string(race.contacts) + " hurdle contact(s)";
    if (race.playerLine < 0.0f) return "won without crossing the finish line";
    // the AI car's line is its time alone: the same drive, whatever the player's car does
    if (race.playerLine >= solo.opponentLine)
        return "the autopilot reached the line at " + Seconds(race.playerLine) +
               " s, not before the AI car's " + Seconds(solo.opponentLine) + " s";
    return "";
}

std::string RaceResultLine(const RaceResult& r) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "%s won=%d lost=%d contacts=%d player=%.4f opponent=%.4f", kRaceTag,
                  r.won ? 1 : 0, r.lost ? 1 : 0, r.contacts, r.playerLine, r.opponentLine);
    return std::string(buf) + (r.failure.empty() ? "" : " failure=" + r.failure);
}

std::optional<RaceResult> ParseRaceResultLine(const std::string& line) {
    RaceResult r;
    int won = 0, lost = 0;
    char failure[200] = {};
    // A line without a failure converts five values and one with a failure six, so fewer than five
    // means it is not a complete result.
    int n =
        std::sscanf(line.c_str(), "RACE won=%d lost=%d contacts=%d player=%f opponent=%f failure=%199[^\n]",
                    &won, &lost, &r.contacts, &r.playerLine, &r.opponentLine, failure);
    if (n < 5) return std::nullopt;
    r.won = won != 0;
    r.lost = lost != 0;
    r.failure = failure;
    return r;
}

void LevelRaces::Add(int slot, const RaceResult& solo, const RaceResult& race) {
    const std::string verdict = RaceVerdict(solo, race);
    if (verdict.empty())
        ++won;
    else
        failures.push_back("drive " + std::to_string(slot) + ": " + verdict);
    if (solo.opponentLine >= 0.0f) {
        // The -1 of "no time yet" would win every min, so the first time is taken as it is; 20.5
        // and then 18 give fastest 18, slowest 20.5.
        aiFastest = aiFastest < 0.0f ? solo.opponentLine : std::min(aiFastest, solo.opponentLine);
        aiSlowest = std::max(aiSlowest, solo.opponentLine);
    }
    autopilotLine = std::max(autopilotLine, race.playerLine);
}

std::string RaceTableHeader() {
    return "level  drives  autopilot line (s)  AI fastest (s)  AI slowest (s)  fastest/autopilot  won";
}

std::string RaceTableRow(const LevelRaces& l) {
    char ratio[16] = "-";
    // Sets the AI car's best time against the autopilot's worst: 30 s over 24 s prints 1.25x.
    // Without both times the column keeps its "-".
    if (l.autopilotLine > 0.0f && l.aiFastest > 0.0f)
        std::snprintf(ratio, sizeof ratio, "%.2fx", l.aiFastest / l.autopilotLine);
    char buf[256];
    std::snprintf(buf, sizeof buf, "%5d  %6d  %18s  %14s  %14s  %17s  %d/%d", l.level, l.drives,
                  Seconds(l.autopilotLine).c_str(), Seconds(l.aiFastest).c_str(),
                  Seconds(l.aiSlowest).c_str(), ratio, l.won, l.drives);
    std::string row = buf;
    if (!l.problem.empty()) row += "  <- " + l.problem;
    for (const std::string& f : l.failures)
        row += "  <- " + f;
    return row;
}
