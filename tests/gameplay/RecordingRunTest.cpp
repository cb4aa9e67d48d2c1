// A recording run from the controller's side: the active car's drive is sampled while the play
// panel shows, a correct park hands it to the recorder, and a restart starts it again.
#include "ai/DrivingRecord.h"
#include "tests/gameplay/GameplayFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Drives short runs through the gameplay fixture and compares the recorder's sample count with
// what ends up on disk. Stored reads a level's file back and gives nullopt when it cannot be
// opened, so a missing recording fails differently from a wrong one. Each test sets the static
// isRecordingMode flag before StartRun, and the loops end a pass with Engine::Reset so the next
// mode gets its own run.
class RecordingRunTest : public GameplayTest {
protected:
    std::optional<VehicleDataRecord> Stored(int level) const {
        std::ifstream in(dataFolder / driving_record::FilePath(level));
        if (!in) return std::nullopt;
        std::stringstream s;
        s << in.rdbuf();
        return driving_record::Parse(s.str(), "stored");
    }
};

} // namespace

TEST_F(RecordingRunTest, ParkSavesTheDriveOfThisLevelIntoItsSet) {
    struct Case {
        GameModes mode;
        bool reverseSet;
    } cases[] = {{GameModes::expert, false}, {GameModes::reverseExpert, true}};
    for (const Case& c : cases) {
        MainMenuManager::isRecordingMode = true;
        StartRun(c.mode, 3);
        Seconds(1.0f);
        // Taken before parking, because OnCorrectlyParked empties the recorder; the stored array
        // must have exactly this length.
        const int samples = recorder->sampleCount();
        EXPECT_GE(samples, 45) << ModeName(c.mode);
        run->OnCorrectlyParked();
        EXPECT_EQ(run->currentRecordingState, RecordingState::notRecording);
        EXPECT_EQ(recorder->sampleCount(), 0);
        std::optional<VehicleDataRecord> stored = Stored(3);
        ASSERT_TRUE(stored) << ModeName(c.mode);
        const RecordableDataArray& set =
            c.reverseSet ? stored->data_body.reverseModeData : stored->data_body.straightModeData;
        EXPECT_EQ(set.recordDataArray[0].record_array.size(), static_cast<size_t>(samples))
            << ModeName(c.mode);
        Seconds(1.0f);
        EXPECT_EQ(recorder->sampleCount(), 0) << "the parked car records no more";
        Engine::Reset();
    }
}

TEST_F(RecordingRunTest, RestartStartsTheDriveAgain) {
    MainMenuManager::isRecordingMode = true;
    StartRun(GameModes::expert, 2);
    Seconds(1.0f);
    ASSERT_GT(recorder->sampleCount(), 0);
    run->RestartLevelWithLoading();
    EXPECT_EQ(recorder->sampleCount(), 0);
    Seconds(3.5f); // the fake loading panel, then the level again
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::playPanel);
    const int afterRestart = recorder->sampleCount();
    EXPECT_GT(afterRestart, 0);
    // At the 45 or more samples a second the first test expects, 3.5 s of unbroken sampling would
    // give over 150, so staying under 50 shows the loading time is not sampled.
    EXPECT_LT(afterRestart, 50) << "only the steps since the restart";
}

TEST_F(RecordingRunTest, RunsOutsideRecordingNeitherSampleNorWrite) {
    for (GameModes mode : {GameModes::expert, GameModes::aiMultiplayer}) {
        // Each pass lacks one condition: expert runs with the flag off, the race with it on.
        MainMenuManager::isRecordingMode = mode == GameModes::aiMultiplayer; // the race never records
        StartRun(mode, 4);
        Seconds(1.0f);
        EXPECT_EQ(recorder->sampleCount(), 0) << ModeName(mode);
        run->OnCorrectlyParked();
        EXPECT_FALSE(fs::exists(dataFolder / driving_record::FilePath(4))) << ModeName(mode);
        Engine::Reset();
    }
}
