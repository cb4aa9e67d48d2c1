// The AI car in the gameplay scene: set up in the race only, replaying the level's record from the
// player's start, passing through the player's car, and seen by the finish line.
#include "ai/AI_Vehicle.h"
#include "gameplay/GamePlayManager.h"
#include "scenes/AICarBuilder.h"
#include "tests/scenes/GameplaySceneFixture.h"
#include "tests/support/TempDataFolder.h"
#include "vehicle/PlayerVehicle.h"
#include "vehicle/PlayerVehiclesManager.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Runs the gameplay scene against a temporary data folder in which a test may place a driving
// record. A test calls PlaceRecord first if it needs one, then Start, then runs frames and reads
// the AI car, the player's car and the run's state. Start has to come last because the record is
// looked up while the level is set up.
class AICarSceneTest : public GameplaySceneFixture {
protected:
    std::optional<TempDataFolder> data;
    fs::path assets;
    void SetUp() override {
        GameplaySceneFixture::SetUp();
        data.emplace(PARKYARD_ASSETS_DIR);
        assets = data->path();
    }
    // The scene goes down before the folder is released, the reverse of SetUp, so the folder
    // outlasts whatever in the scene reads from it.
    void TearDown() override {
        GameplaySceneFixture::TearDown();
        data.reset();
    }
    // The drive of the race scenarios for expert level 1: up the lane from the start, over the line.
    void PlaceRecord(int level) const {
        const fs::path to =
            assets / "Resources/VechicleRecordingData/dev" / ("Level_" + std::to_string(level) + ".json");
        fs::create_directories(to.parent_path());
        // The same drive is copied whatever the level; the file name alone ties it to one.
        // copy_file fails when the target exists, so a level can be placed once per test.
        fs::copy_file(fs::path(PARKYARD_SOURCE_DIR) / "tests/scenarios/ai/fixtures/Level_1_race.json", to);
    }
    static GameObject* AICar() { return At("allAIVehicles[0]"); }
    static GamePlayManager* Race() { return GamePlayManager::instance.Get(); }
};

} // namespace

// A missing record must not decide the race: the car is shown with its name tag but stays parked,
// and two seconds later the player has not lost.
TEST_F(AICarSceneTest, RaceWithoutARecordKeepsTheCarParkedAndTheRunOpen) {
    Start(GameModes::aiMultiplayer, 2);
    ASSERT_NE(AICar(), nullptr);
    EXPECT_TRUE(AICar()->activeSelf());
    EXPECT_EQ(AICar()->transform()->position(), AICarBuilder::kParked);
    EXPECT_TRUE(Log::Contains("AI_Vehicle: no driving record \"VechicleRecordingData/dev/Level_2\""));
    Engine::Get().RunFrames(120);
    EXPECT_EQ(AICar()->transform()->position(), AICarBuilder::kParked);
    EXPECT_FALSE(Race()->levelFailed);
    EXPECT_EQ(AICar()->GetComponent<AI_Vehicle>()->tag_tm->text, Race()->opponent_name);
    EXPECT_TRUE(At("allAIVehicles[0]/playerTagForMultiplayer")->activeSelf());
}

TEST_F(AICarSceneTest, OutsideTheRaceTheCarStaysOff) {
    // With a record in place, a missing file cannot be the reason why the car is off; the mode
    // must be.
    PlaceRecord(1);
    for (GameModes mode : {GameModes::beginner, GameModes::expert, GameModes::timetrial}) {
        Start(mode, 1);
        EXPECT_FALSE(AICar()->activeSelf()) << ModeName(mode);
    }
}

TEST_F(AICarSceneTest, ReplayPassesThroughThePlayerAndLosesTheRaceAtTheLine) {
    PlaceRecord(1);
    Start(GameModes::aiMultiplayer, 1);
    GameObject* ai = AICar();
    ASSERT_TRUE(ai->activeInHierarchy());
    EXPECT_EQ(ai->tag, "AIVehicle");
    EXPECT_NE(ai->GetComponent<Collider>(), nullptr) << "the tagged object holds the collider";
    EXPECT_TRUE(ai->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(ai->GetComponent<AI_Vehicle>()->availableRecords, 1);

    GameObject* player = Race()->playerVehiclesManager->currentActivePlayerVehicle;
    ASSERT_NE(player, nullptr);
    const Vector3 playerAt = player->transform()->position();
    // The two cars overlap from the first frame, so colliders that pushed each other would show at
    // once.
    EXPECT_LT(Vec3::Distance(ai->transform()->position(), playerAt), 1.0f) << "both start on the start point";
    const int lives = Race()->totalLivesRemaining;

    // the drive crosses the finish line about 2.6 s in
    for (int frame = 0; frame < 60 * 4 && !Race()->levelFailed; ++frame) {
        Engine::Get().RunFrames(1);
        // Checked after each frame, so a push is reported at the frame where it happens. The
        // player's car gets no input and should not move by itself.
        ASSERT_LT(Vec3::Distance(player->transform()->position(), playerAt), 0.1f)
            << "the AI car pushed the player's car at frame " << frame;
    }
    EXPECT_TRUE(Race()->levelFailed);
    EXPECT_EQ(Race()->activeUIPanel, GameplayUIPanel::failPanel);
    EXPECT_EQ(Race()->failTitle->text, "Opponent Wins!");
    EXPECT_EQ(Race()->totalLivesRemaining, lives) << "passing through is no hit";
    // The loss must come from the finish line noticing the AIVehicle tag, not from some other way
    // of failing the level.
    EXPECT_TRUE(Log::Contains("allAIVehicles[0] with tag AIVehicle triggered complete line!"));
}
