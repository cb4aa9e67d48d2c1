// The parking spot, the finish line, the direction pointer, the level groups' textures and the
// tutorial, driven through a small gameplay scene with real triggers: the car is teleported.
#include "GameplayFixture.h"
#include "gameplay/GameComplete.h"
#include "gameplay/TutorialManager.h"

namespace {
TEST_F(GameplayTest, ParkingForwardsWinsTheFirstFrameBothLimitsHold) {
    StartRun(GameModes::expert, 2);
    PlaceCarOnSpot(0.0f, {0.0f, 0.0f, 1.5f}); // inside the trigger, too far from the spot's centre
    Frames(3);
    EXPECT_TRUE(Spot()->checkCarOrientation);
    EXPECT_TRUE(Log::Contains("Player Car has Entered Parking Area!"));
    EXPECT_TRUE(Log::Contains("Car angle is OK but is too far!"));
    EXPECT_FALSE(Spot()->correctPark);
    EXPECT_TRUE(Spot()->wrongParkIndicator1->activeSelf());
    EXPECT_FALSE(run->levelCompleted);

    PlaceCarOnSpot(20.5f); // whole degrees, truncated
    Frames(2);
    EXPECT_TRUE(Log::Contains("Car bad orientation!"));
    EXPECT_FLOAT_EQ(Spot()->angleDiff, 20.0f);
    EXPECT_FALSE(run->levelCompleted);

    PlaceCarOnSpot(9.5f, {0.0f, 0.0f, 1.0f}); // 9.5° counts as 9; exactly 1 m passes
    Frames(1);
    EXPECT_TRUE(Log::Contains("Car good orientation!"));
    EXPECT_TRUE(Spot()->correctPark);
    EXPECT_TRUE(Spot()->hasCarParked);
    EXPECT_FALSE(Spot()->wrongParkIndicator1->activeSelf());
    EXPECT_TRUE(run->levelCompleted);
    EXPECT_TRUE(run->isParkUIArrowOn); // standing still
    EXPECT_TRUE(run->parkArrowUI_obj->activeSelf());

    // Parked: the check stops, and leaving the trigger keeps the level won.
    Log::Clear();
    Frames(2);
    EXPECT_FALSE(Log::Contains("orientation"));
    carBody->SetConstraints(RigidbodyConstraints::None);
    car->transform()->SetPosition(Spot()->transform()->position() + Vector3(20.0f, 0.0f, 0.0f));
    Frames(3);
    EXPECT_TRUE(Log::Contains("Player Car has Left Parking Area!"));
    EXPECT_FALSE(Spot()->checkCarOrientation);
    EXPECT_TRUE(Spot()->wrongParkIndicator1->activeSelf());
    EXPECT_TRUE(Spot()->hasCarParked);
    EXPECT_TRUE(run->levelCompleted);
}

TEST_F(GameplayTest, ACarRollingIntoTheSpotWinsWithoutTheParkArrow) {
    StartRun(GameModes::expert, 2);
    // Moved 5 cm a frame from 1.5 m short of the centre: about 3 m/s when it comes within the metre.
    const Vector3 forward = Spot()->transform()->forward();
    for (float behind = 1.5f; behind > 0.0f && !run->levelCompleted; behind -= 0.05f) {
        PlaceCarOnSpot(0.0f, -forward * behind);
        Frames(1);
    }
    ASSERT_TRUE(run->levelCompleted);
    EXPECT_FALSE(run->isParkUIArrowOn);
    EXPECT_FALSE(run->parkArrowUI_obj->activeSelf());
}

TEST_F(GameplayTest, ParkingInReverseWantsTheCarFacingAway) {
    StartRun(GameModes::reverseExpert, 4);
    PlaceCarOnSpot(0.0f); // facing the spot's way: 180° off
    Frames(3);
    EXPECT_TRUE(Log::Contains("Car bad orientation!"));
    EXPECT_FLOAT_EQ(Spot()->angleDiff, 180.0f);
    PlaceCarOnSpot(169.5f); // |169 - 180| = 11
    Frames(1);
    EXPECT_FLOAT_EQ(Spot()->angleDiff, 11.0f);
    EXPECT_FALSE(run->levelCompleted);
    PlaceCarOnSpot(185.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Spot()->angleDiff, 5.0f);
    EXPECT_TRUE(run->levelCompleted);
}

TEST_F(GameplayTest, EveryLevelStartResetsTheSpot) {
    StartRun(GameModes::expert, 2);
    PlaceCarOnSpot(0.0f);
    Frames(3);
    ASSERT_TRUE(Spot()->hasCarParked);
    run->StartLevel(2); // the restart's set-up: the same group is shown again
    EXPECT_FALSE(Spot()->hasCarParked);
    EXPECT_FALSE(Spot()->checkCarOrientation);
    EXPECT_TRUE(Spot()->wrongParkIndicator1->activeSelf());
    EXPECT_FALSE(run->isParkUIArrowOn);
    EXPECT_TRUE(Group(GameModes::expert, 2)->gameObject()->activeSelf());
}

class FinishLineTest : public GameplayTest {
protected:
    GameObject* line = nullptr;
    GameObject* rival = nullptr;
    void AddRival() {
        line = levels->currentActiveLevelObjs->finishLine;
        Engine::Get().BeginBuild();
        rival = GameObject::Create("AI car");
        rival->tag = "AIVehicle";
        rival->transform()->SetPosition(line->transform()->position() + Vector3(0.0f, 0.0f, -20.0f));
        rival->AddComponent<Rigidbody>()->SetIsKinematic(true);
        rival->AddComponent<BoxCollider>(Vector3(1.8f, 1.4f, 4.2f));
        Engine::Get().EndBuild();
        Frames(1);
    }
    void Cross(GameObject* who) {
        who->transform()->SetPosition(line->transform()->position());
        Frames(3);
    }
};

TEST_F(FinishLineTest, TheLineIsUpOnlyInTheAIRace) {
    StartRun(GameModes::expert, 3);
    AddRival();
    EXPECT_FALSE(line->activeSelf());
    Cross(car); // the other modes are won by parking only
    EXPECT_FALSE(run->levelCompleted);
    Cross(rival);
    EXPECT_FALSE(run->levelFailed);
    run->currentMode = GameModes::aiMultiplayer; // what "next" does at time trial's last level
    run->StartLevel(3);
    EXPECT_TRUE(line->activeSelf());
}

TEST_F(FinishLineTest, TheAICarFirstLosesTheRace) {
    StartRun(GameModes::aiMultiplayer, 3);
    AddRival();
    Cross(rival);
    EXPECT_TRUE(
        Log::Contains("AI car with tag AIVehicle triggered complete line!    ,   LevelCompleted:False"));
    EXPECT_TRUE(run->levelFailed);
    EXPECT_EQ(TextOf(run->failTitle), "Opponent Wins!");
}

TEST_F(FinishLineTest, ThePlayerFirstWinsAndTheAICarLaterChangesNothing) {
    StartRun(GameModes::aiMultiplayer, 3);
    AddRival();
    Cross(car);
    EXPECT_TRUE(run->levelCompleted);
    Cross(rival);
    EXPECT_TRUE(Log::Contains("LevelCompleted:True"));
    EXPECT_TRUE(run->levelCompleted);
    EXPECT_FALSE(run->levelFailed);
}

TEST_F(FinishLineTest, AReversingCarCrossesWithItsRear) {
    StartRun(GameModes::reverseExpert, 3);
    AddRival();
    line->SetActive(true); // a scene that races in reverse shows its line itself
    Cross(car);            // the body tagged "Player" is not what counts in reverse
    EXPECT_FALSE(run->levelCompleted);
    car->transform()->SetPosition(Spot()->transform()->position() + Vector3(30.0f, 0.0f, 0.0f));
    Frames(2);
    Engine::Get().BeginBuild();
    GameObject* rear = GameObject::Create("rear", car->transform());
    rear->tag = "RearCollider";
    rear->AddComponent<BoxCollider>(Vector3(1.6f, 0.6f, 0.3f));
    Engine::Get().EndBuild();
    Cross(car);
    EXPECT_TRUE(run->levelCompleted);
}

TEST_F(GameplayTest, ThePointerAimsAtTheSpotAndShowsWholeMetres) {
    StartRun(GameModes::beginner, 2);
    Frames(1);
    // The car starts 10 m short of the spot along +Z; the pointer sits at the world origin.
    EXPECT_EQ(TextOf(pointer->distanceLabel), "10m");
    const Vector3 toSpot =
        Vec3::Normalized(Spot()->transform()->position() - pointer->transform()->position());
    EXPECT_NEAR(Vec3::Angle(pointer->transform()->forward(), toSpot), 0.0f, 0.1f);
    pointer->lookAtTarget = nullptr;
    Frames(1);
    EXPECT_EQ(TextOf(pointer->distanceLabel), "Calculating!");
}

TEST_F(GameplayTest, BaseTexturesChangeByName) {
    StartRun(GameModes::beginner, 2); // the start already changed the first base once
    EXPECT_EQ(levels->parkingBase1->mainTexture, "BaseB");
    EXPECT_EQ(levels->parkingBase2->mainTexture, "Lines"); // a group of one same-named texture stays
    levels->SetBaseTextures();
    EXPECT_EQ(levels->parkingBase1->mainTexture, "BaseA");
    EXPECT_EQ(levels->texturePool1, std::vector<std::string>{"BaseA"});
    EXPECT_TRUE(levels->texturePool2.empty());
}

TEST_F(GameplayTest, TheTutorialRevealsItsStepsAndClosesOnTheSeventhPress) {
    ProgressStore::SetInt("ShowTutorial", 0);
    StartRun(GameModes::beginner, 1);
    Engine::Get().BeginBuild();
    auto* tutorial =
        GameObject::Create("tutorial", run->canvas_tutorial->transform())->AddComponent<TutorialManager>();
    for (int i = 0; i < 7; ++i) // one step object short of eight: its step shows nothing
        tutorial->allTutorialObjects.push_back(
            GameObject::Create("step" + std::to_string(i), tutorial->transform()));
    Engine::Get().EndBuild();
    Frames(1);
    auto shown = [&] {
        int n = 0;
        for (GameObject* step : tutorial->allTutorialObjects)
            n += step->activeSelf();
        return n;
    };
    EXPECT_EQ(shown(), 0);
    const int expected[] = {1, 2, 4, 6, 7, 7}; // presses 1 … 6
    for (int press = 0; press < 6; ++press) {
        tutorial->OnNextButtonClick();
        EXPECT_EQ(shown(), expected[press]) << "press " << press + 1;
    }
    EXPECT_TRUE(run->canvas_tutorial->activeSelf());
    tutorial->OnNextButtonClick();
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());
    EXPECT_FALSE(run->canvas_tutorial->activeSelf());
    EXPECT_TRUE(run->canvas_main->activeSelf());
    EXPECT_EQ(tutorial->tutFlowPoint, 6);
    tutorial->OnNextButtonClick(); // nothing more happens
    EXPECT_EQ(tutorial->tutFlowPoint, 7);
}
} // namespace
