// The AI race's verdict over a drive's two runs (the AI car alone, then the race), its result line
// and a level's row.
#include "tools/levelcheck/AiRaces.h"

#include <gtest/gtest.h>

namespace {
// The AI car's run alone. A negative line time means the line was never crossed; any other time
// means the AI car arrived, which counts as a loss for the player.
RaceResult Solo(float opponentLine) {
    RaceResult r;
    r.lost = opponentLine >= 0.0f;
    r.opponentLine = opponentLine;
    return r;
}

// Sets won and lost as opposites. A run that ended neither way needs lost cleared by hand, as the
// cases below do.
RaceResult Race(bool won, float playerLine, int contacts = 0) {
    RaceResult r;
    r.won = won;
    r.lost = !won;
    r.playerLine = playerLine;
    r.contacts = contacts;
    return r;
}

TEST(AiRaces, TheAutopilotMustReachTheLineFirstAndCleanAgainstAnAiCarThatCanWin) {
    struct Case {
        const char* name;
        RaceResult solo, race;
        const char* fault; // a part of the verdict; empty: passed
    };
    RaceResult standing = Solo(-1.0f);
    standing.lost = false; // the AI car stood still: the run never ended
    RaceResult broken = Race(false, -1.0f);
    broken.lost = false;
    broken.failure = "no gameplay scene";
    // Crossed at 6.00 s, well before the AI car's 10.00 s, and still lost: an early crossing
    // doesn't outweigh a lost race.
    RaceResult lostLives = Race(false, 6.0f);
    const Case cases[] = {
        {"won", Solo(10.0f), Race(true, 7.0f), ""},
        {"wonAtTheSameStep", Solo(7.0f), Race(true, 7.0f), "not before the AI car's 7.00 s"},
        {"lost", Solo(10.0f), Race(false, -1.0f), "lost to the AI car"},
        {"lostAfterCrossing", Solo(10.0f), lostLives, "lost to the AI car"},
        {"wonWithAContact", Solo(10.0f), Race(true, 7.0f, 1), "1 hurdle contact"},
        {"wonByParkingBeforeTheLine", Solo(10.0f), Race(true, -1.0f), "without crossing the finish line"},
        {"anAiCarThatNeverArrives", standing, Race(true, 7.0f), "never reached the finish line"},
        {"aBrokenRun", Solo(10.0f), broken, "the race: no gameplay scene"},
        {"notFinished", Solo(10.0f),
         [] {
             // An untouched result is neither won nor lost and carries no failure text, which the
             // verdict must report as unfinished.
             RaceResult r;
             return r;
         }(),
         "did not finish"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string verdict = RaceVerdict(c.solo, c.race);
        // A passing case needs the exact comparison, because searching for an empty string
        // succeeds in any verdict and would hide a fault.
        if (*c.fault == '\0')
            EXPECT_EQ(verdict, "");
        else
            EXPECT_NE(verdict.find(c.fault), std::string::npos) << verdict;
    }
}

TEST(AiRaces, AResultLineReadsBackAndALevelSumsItsDrives) {
    RaceResult r = Race(true, 7.25f, 2);
    r.opponentLine = 11.5f;
    RaceResult broken;
    // The failure text has spaces, colons and slashes of its own, so it comes back whole only if
    // the parser doesn't split on them.
    broken.failure = "the level's file is damaged: levels/expert/03.json:1:1: bad";
    for (const RaceResult& w : {r, broken}) {
        auto back = ParseRaceResultLine(RaceResultLine(w));
        ASSERT_TRUE(back) << RaceResultLine(w);
        EXPECT_EQ(back->won, w.won);
        EXPECT_EQ(back->lost, w.lost);
        EXPECT_EQ(back->contacts, w.contacts);
        EXPECT_FLOAT_EQ(back->playerLine, w.playerLine);
        EXPECT_FLOAT_EQ(back->opponentLine, w.opponentLine);
        EXPECT_EQ(back->failure, w.failure);
    }
    // A result line of another kind has to be refused, not read as a race full of defaults.
    EXPECT_FALSE(ParseRaceResultLine("RESULT solved=1 seconds=3.000"));

    LevelRaces level;
    level.level = 4;
    level.drives = 3;
    level.Add(0, Solo(9.0f), Race(true, 6.0f));
    level.Add(1, Solo(12.0f), Race(true, 6.0f));
    // Two clean wins out of three expected drives aren't a pass yet; the count of drives added
    // matters too.
    EXPECT_FALSE(level.Passed()) << "a drive not raced yet";
    level.Add(2, Solo(8.0f), Race(false, -1.0f));
    EXPECT_FALSE(level.Passed());
    EXPECT_EQ(level.won, 2);
    // The AI times come from the solo runs 9, 12 and 8, so the lost third drive still supplies the
    // fastest.
    EXPECT_FLOAT_EQ(level.aiFastest, 8.0f);
    EXPECT_FLOAT_EQ(level.aiSlowest, 12.0f);
    // The lost drive's -1 means no crossing and must not be taken as a time, so 6 stands.
    EXPECT_FLOAT_EQ(level.autopilotLine, 6.0f);
    const std::string row = RaceTableRow(level);
    EXPECT_NE(row.find("2/3"), std::string::npos) << row;
    // Drives are numbered from zero, so "drive 2" is the third one added.
    EXPECT_NE(row.find("drive 2: lost to the AI car"), std::string::npos) << row;

    LevelRaces clean;
    clean.drives = 1;
    clean.Add(0, Solo(9.0f), Race(true, 6.0f));
    EXPECT_TRUE(clean.Passed());
    // A problem with the level itself fails it even when all its drives were won cleanly.
    clean.problem = "no record";
    EXPECT_FALSE(clean.Passed());
}
} // namespace
