// The level check's car lists and the runs they make.
#include "tools/levelcheck/LevelRuns.h"

#include <gtest/gtest.h>

namespace {

// Holds the level check to its text formats and its order of runs. Car lists and run lists are
// parsed from text, crossed into one list of runs, and each run's result is written as a line and
// read back. Writers and parsers are checked as inverses: a run's name must parse to that run, and
// a result's line to that result. Refused car and run lists must also leave a reason in the error
// string.
TEST(LevelRuns, CarListsNameCarsOfTheGarageOnly) {
    struct Case {
        const char* list;
        std::vector<int> cars; // empty: refused
    };
    // With five cars the valid indices are 0 to 4, so 5 and -1 are refused. "4,1,4" gives {4, 1}:
    // the order of first mention is kept and the repeat dropped. One trailing comma is accepted,
    // while a gap between commas, an empty list or a trailing space is refused.
    const Case cases[] = {
        {"all", {0, 1, 2, 3, 4}},
        {"3", {3}},
        {"0,3", {0, 3}},
        {"4,1,4", {4, 1}},
        {"5", {}},
        {"-1", {}},
        {"x", {}},
        {"1,", {1}},
        {"", {}},
        {"2 ", {}},
        {"1,,2", {}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto cars = ParseCars(c.list, 5, &error);
        if (c.cars.empty()) {
            EXPECT_FALSE(cars) << c.list;
            EXPECT_FALSE(error.empty()) << c.list;
        } else {
            // ASSERT stops the test here, since the next check dereferences the result.
            ASSERT_TRUE(cars) << c.list << ": " << error;
            EXPECT_EQ(*cars, c.cars) << c.list;
        }
    }
}

TEST(LevelRuns, EveryRunGoesWithEveryCarCarByCar) {
    const auto runs = *ParseRuns("expert:5,reverse:7", nullptr);
    // The cars come out as given, 3 before 0, not sorted; both runs of one car stand before the
    // next car's.
    const std::vector<LevelRun> all = WithCars(runs, {3, 0});
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], (LevelRun{GameModes::expert, 5, 3}));
    EXPECT_EQ(all[1], (LevelRun{GameModes::reverseExpert, 7, 3}));
    EXPECT_EQ(all[2], (LevelRun{GameModes::expert, 5, 0}));
    EXPECT_EQ(all[3], (LevelRun{GameModes::reverseExpert, 7, 0}));
    // The name leaves the car out: this run has car 3.
    EXPECT_EQ(RunName(all[0]), "expert:5");
    // 400 runs over five cars means AllRuns gives 80.
    EXPECT_EQ(WithCars(AllRuns(), {0, 1, 2, 3, 4}).size(), 400u);
}

// A run's process hands its figures to the checker as one line; every figure must come back, the
// failure's spaces included, and a line from an older or broken child must not read as a result.
TEST(LevelRuns, AResultLineReadsBackAsTheResultItWasWrittenFrom) {
    RunResult failed;
    failed.seconds = 41.25f;
    failed.countdown = 60.0f;
    failed.contacts = 2;
    failed.plans = 3;
    failed.planMs = 1234.5;
    failed.planMsWorst = 987.25;
    failed.expansionsWorst = 122425;
    failed.failure = "no path: expansion limit";
    RunResult solved;
    solved.solved = true;
    solved.seconds = 12.5f;
    solved.plans = 1;
    solved.expansionsWorst = 7;
    for (const RunResult& r : {failed, solved}) {
        const auto back = ParseResultLine(ResultLine(r));
        ASSERT_TRUE(back) << ResultLine(r);
        EXPECT_EQ(back->solved, r.solved);
        EXPECT_FLOAT_EQ(back->seconds, r.seconds);
        EXPECT_FLOAT_EQ(back->countdown, r.countdown);
        EXPECT_EQ(back->contacts, r.contacts);
        EXPECT_EQ(back->plans, r.plans);
        EXPECT_DOUBLE_EQ(back->planMs, r.planMs);
        EXPECT_DOUBLE_EQ(back->planMsWorst, r.planMsWorst);
        EXPECT_EQ(back->expansionsWorst, r.expansionsWorst);
        EXPECT_EQ(back->failure, r.failure);
    }
    // The line stops after worstms, with nothing for expansionsWorst, so the whole line is refused
    // rather than filled with a default.
    EXPECT_FALSE(
        ParseResultLine("RESULT solved=1 seconds=3.000 countdown=0.0 contacts=0 plans=1 planms=2.000 "
                        "worstms=2.000"));
    EXPECT_FALSE(ParseResultLine("levelcheck: 400 of 400 runs parked"));
}

TEST(LevelRuns, ModesGoByTheirOwnNamesButReverseExpertIsCutShort) {
    const auto runs = ParseRuns("beginner:1,expert:2,reverse:3,timetrial:4", nullptr);
    ASSERT_TRUE(runs);
    const GameModes modes[] = {GameModes::beginner, GameModes::expert, GameModes::reverseExpert,
                               GameModes::timetrial};
    ASSERT_EQ(runs->size(), std::size(modes));
    for (size_t i = 0; i < runs->size(); ++i) {
        EXPECT_EQ((*runs)[i].mode, modes[i]);
        // A name holds only mode and level, so the comparison works because both runs carry the
        // car ParseRuns gives by itself.
        EXPECT_EQ(*ParseRuns(RunName((*runs)[i]), nullptr), std::vector<LevelRun>{(*runs)[i]});
    }
    // the long name, the multiplayer modes and other spellings are no modes of the check
    for (const char* list :
         {"reverseExpert:3", "aiMultiplayer:1", "realMultiplayer:1", "Beginner:1", "easy:1"}) {
        std::string error;
        EXPECT_FALSE(ParseRuns(list, &error)) << list;
        EXPECT_FALSE(error.empty()) << list;
    }
}

} // namespace
