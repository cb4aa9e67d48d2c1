// The AI car: set-up from the level's record, the replay one sample per physics step, the drawn
// drive, the name tag, and the car list that reaches it by operation names.
#include "ai/AI_Vehicle.h"

#include "ai/DrivingRecord.h"
#include "tests/support/TempDataFolder.h"
#include "vehicle/PlayerVehiclesManager.h"
#include "vehicle/RunLink.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/TextMesh.h"
#include "platform/storage/Resources.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The run as the cars see it, without the run controller.
class FakeRun : public Behaviour, public RunLink {
    PARKYARD_BEHAVIOUR(FakeRun)
public:
    // Tests change these between set-ups; the getters return the current value, so the next
    // activation sees it.
    int level = 1;
    GameModes mode = GameModes::aiMultiplayer;
    std::string opponent = "Zoe";
    void Awake() override { Register(*this, *this); }
    PlayerVehiclesManager* RunCars() const override { return nullptr; }
    CarCameraController_Orbit* RunCamera() const override { return nullptr; }
    std::string RunPlayerName() const override { return "Ana"; }
    std::string RunOpponentName() const override { return opponent; }
    GameModes RunMode() const override { return mode; }
    int RunLevel() const override { return level; }
    bool ArePlayControlsInUse() const override { return true; }
    bool IsPaused() const override { return false; }
    void OnPause() override {}
    void OnResume() override {}
    void ShowUI_Of_MobileController(MobileController) override {}
    static void Describe(TypeBuilder<FakeRun>&) {}
};

// Sample i of drive `id` in a slot: the body at (id, 0, i), the wheels turned i degrees about X.
RecordableData Sample(float id, int i) {
    // A pose therefore tells where it came from: x names the drive and z the sample. Sample 2 of
    // drive 1 puts the body at (1, 0, 2).
    return {{id, 0.0f, static_cast<float>(i)}, {static_cast<float>(i), id, 0.0f}};
}

// A record with straight drives of the given lengths in slots 0, 1, ..., each drive's id its slot + 1.
VehicleDataRecord RecordOf(std::vector<int> lengths, bool reverse = false) {
    // RecordOf({5, 6}) puts 5 samples in slot 0 and 6 in slot 1 of each part, so the parts agree
    // in length; the other slots and the other direction stay empty. There must not be more
    // lengths than slots, as the index is not checked.
    VehicleDataRecord r;
    for (size_t slot = 0; slot < lengths.size(); ++slot)
        for (DataRecord* part : driving_record::Parts(r)) {
            auto& list =
                (reverse ? part->reverseModeData : part->straightModeData).recordDataArray[slot].record_array;
            for (int i = 0; i < lengths[slot]; ++i)
                list.push_back(Sample(static_cast<float>(slot + 1), i));
        }
    return r;
}

// One AI car with four wheels and a two-layer name tag, switched off and entered as the sole car
// of the list. Tests mostly start it through that list, as the game would, and read the result
// from its public fields and its transform.
class AIVehicleTest : public ::testing::Test {
protected:
    std::optional<TempDataFolder> data;
    FakeRun* run = nullptr;
    GameObject* car = nullptr;
    AI_Vehicle* ai = nullptr;
    PlayerVehiclesManager* cars = nullptr;
    static constexpr Vector3 kPlaced{40.0f, 0.0f, 40.0f}; // where the scene put the car

    void SetUp() override {
        Engine::Reset();
        Log::Clear();
        Log::SetEcho(false);
        // The time scale is set here because the pause test changes it, and the fixed seed makes
        // the drawn slots come out the same on each run.
        Time::SetTimeScale(1.0f);
        Random::InitState(7);
        data.emplace();
        run = GameObject::Create("gamePlayManager")->AddComponent<FakeRun>();

        car = GameObject::Create("allAIVehicles[0]");
        car->transform()->SetPosition(kPlaced);
        ai = car->AddComponent<AI_Vehicle>();
        for (size_t k = 0; k < 4; ++k) {
            ai->allWheels[k] = GameObject::Create("wheel" + std::to_string(k), car->transform());
            // Odd wheels sit at x = 0.8 and even ones at -0.8, the first two at z = 1.3 and the
            // others at -1.3, so wheel 2 is at (-0.8, 0.3, -1.3).
            ai->allWheels[k]->transform()->SetLocalPosition(
                {k % 2 ? 0.8f : -0.8f, 0.3f, k < 2 ? 1.3f : -1.3f});
        }
        ai->playerTagForMultiplayer = GameObject::Create("playerTagForMultiplayer", car->transform());
        ai->tag_tm_bg = GameObject::Create("tag_tm_bg", ai->playerTagForMultiplayer->transform())
                            ->AddComponent<TextMesh>();
        ai->tag_tm =
            GameObject::Create("tag_tm", ai->playerTagForMultiplayer->transform())->AddComponent<TextMesh>();
        // The car starts switched off, so a test that finds it active knows that the activation
        // did it.
        car->SetActive(false);
        cars = GameObject::Create("playerVehiclesManager")->AddComponent<PlayerVehiclesManager>();
        cars->allAIVehicles = {car};
        Engine::Get().RunFrames(1);
    }
    void TearDown() override {
        // The engine's objects go before the folder does, so none of them is left running without
        // its data.
        Engine::Reset();
        data.reset();
    }

    // The text is written unchecked, which lets tests store damaged records, and an earlier file
    // of the same level is overwritten. The stream is a temporary, closed at the end of its
    // statement, so the file is complete when the car reads it.
    void Store(int level, const std::string& text) const {
        const fs::path file = data->path() / driving_record::FilePath(level);
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void Store(int level, const VehicleDataRecord& r) const { Store(level, *driving_record::Text(r)); }
    // Every fifth step takes one frame more: Steps(5) runs 1 + 1 + 1 + 1 + 2 = 6 frames and
    // Steps(20) runs 24.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Get().RunFrames(1 + (i % 5 == 4 ? 1 : 0)); // 6 frames hold 5 steps
    }
    Vector3 Position() const { return car->transform()->position(); }
};

} // namespace

PARKYARD_REGISTER(FakeRun);

TEST_F(AIVehicleTest, ReplaysOneSamplePerStepAndKeepsTheLastPose) {
    Store(1, RecordOf({3}));
    cars->ActivateAIVehicleAndSetMode(0, true);
    ASSERT_EQ(ai->availableRecords, 1);
    ASSERT_EQ(ai->driveLength(), 3);
    EXPECT_EQ(Position(), kPlaced) << "nothing moves before the first step";
    // The samples hold positions for the wheels too, so this value is kept to show at the end that
    // the replay left it alone.
    const Vector3 wheelAt = ai->allWheels[2]->transform()->localPosition();
    int applied = 0;
    // Frames run until three steps have been seen. Should the index jump by more than one, it no
    // longer equals `applied` and the loop ends early.
    while (ai->currentIndex == applied && applied < 3) {
        Engine::Get().RunFrames(1);
        if (ai->currentIndex == applied) continue; // a frame without a step
        EXPECT_EQ(ai->currentIndex, applied + 1) << "one sample per step";
        // The index already points at the next sample while the pose is the one just applied: the
        // first step gives index 1 and z = 0.
        EXPECT_NEAR(Position().z, static_cast<float>(applied), 1e-5f);
        EXPECT_NEAR(Position().x, 1.0f, 1e-5f);
        for (GameObject* wheel : ai->allWheels)
            EXPECT_NEAR(wheel->transform()->localEulerAngles().x, static_cast<float>(applied), 1e-3f);
        ++applied;
    }
    EXPECT_EQ(applied, 3);
    // Far more steps than samples: the index must stop at the length, 3, with the pose of sample
    // 2.
    Steps(20);
    EXPECT_EQ(ai->currentIndex, 3);
    EXPECT_NEAR(Position().z, 2.0f, 1e-5f) << "the finished drive keeps its last pose";
    EXPECT_EQ(ai->allWheels[2]->transform()->localPosition(), wheelAt)
        << "recorded wheel positions are not applied";
}

TEST_F(AIVehicleTest, DrawsEachStoredDriveAlikeAndNoEmptySlot) {
    struct Case {
        std::vector<int> lengths;
        // The lengths differ within each case, but only the number of filled slots should matter
        // to the draw.
        int available;
    } cases[] = {{{5, 6, 7}, 3}, {{5}, 1}, {{1, 2, 3, 4, 5}, 5}, {{}, 0}};
    for (const Case& c : cases) {
        Store(1, RecordOf(c.lengths));
        std::vector<int> drawn(5, 0);
        const int draws = 300;
        for (int i = 0; i < draws; ++i) {
            // The set-up is called directly on the switched-off car, since just the draw is of
            // interest; no step is run here.
            ai->SetPropertiesOfAIVehicle(true);
            ASSERT_EQ(ai->availableRecords, c.available);
            ++drawn[static_cast<size_t>(ai->currentAI_number)];
        }
        for (int slot = 0; slot < 5; ++slot) {
            // Without any drive the slot number stays 0, so all 300 counts fall on the first slot.
            if (c.available == 0)
                EXPECT_EQ(drawn[static_cast<size_t>(slot)], slot == 0 ? draws : 0);
            else if (slot < c.available)
                EXPECT_NEAR(drawn[static_cast<size_t>(slot)], double(draws) / c.available,
                            double(draws) / c.available / 3)
                    << "slot " << slot << " of " << c.available;
            else
                EXPECT_EQ(drawn[static_cast<size_t>(slot)], 0) << "slot " << slot << " of " << c.available;
        }
    }
}

TEST_F(AIVehicleTest, ReverseSetIsReplayedWhenAsked) {
    VehicleDataRecord r = RecordOf({2});
    // The reverse drive differs from the straight one in both length (4 against 2) and x (9
    // against 1), so a mix-up of the two sets would show in either check.
    for (DataRecord* part : driving_record::Parts(r))
        part->reverseModeData.recordDataArray[0].record_array = {Sample(9, 0), Sample(9, 1), Sample(9, 2),
                                                                 Sample(9, 3)};
    Store(1, r);
    cars->ActivateAIVehicleAndSetMode(0, false);
    EXPECT_EQ(ai->driveLength(), 4);
    Steps(1);
    EXPECT_NEAR(Position().x, 9.0f, 1e-5f);
}

TEST_F(AIVehicleTest, UnusableRecordLeavesTheCarStillWithOneLogLine) {
    VehicleDataRecord unequal = RecordOf({3});
    // One wheel now has 2 samples where the other parts have 3.
    unequal.data_wheelFR.straightModeData.recordDataArray[0].record_array.pop_back();
    // A single sample over the cap, to test the limit itself.
    VehicleDataRecord overCap = RecordOf({static_cast<int>(driving_record::kMaxSamples) + 1});
    std::string fourSlots = *driving_record::Text(RecordOf({3}));
    // This must match an empty slot exactly as driving_record::Text lays it out, indentation
    // included. If the layout changes, find returns npos and erase throws, so the test fails
    // instead of quietly storing an undamaged record.
    const std::string slot = "{\n                    \"record_array\": []\n                },\n";
    fourSlots.erase(fourSlots.find(slot), slot.size());
    struct Case {
        const char* what;
        std::optional<std::string> text; // nullopt: no resource
    } cases[] = {
        {"missing", std::nullopt},
        {"bad JSON", "{\"data_body\": "},
        {"unequal lengths", *driving_record::Text(unequal)},
        {"over 2500", *driving_record::Text(overCap)},
        {"four slots", fourSlots},
    };
    // Each case gets a level of its own, from 2 to 6, so the file name in the log line proves
    // which record was refused, and no file of an earlier case can stand in for the missing one.
    int level = 2;
    for (const Case& c : cases) {
        run->level = level;
        if (c.text) Store(level, *c.text);
        // Each case starts from the same place, even if an earlier one failed and moved the car.
        car->transform()->SetPosition(kPlaced);
        // Counted after the file is stored and just before the activation, so the one line allowed
        // is the activation's own.
        const size_t before = Log::Count();
        cars->ActivateAIVehicleAndSetMode(0, true);
        ASSERT_EQ(Log::Count(), before + 1) << c.what;
        const std::string line = Log::Lines().back().text;
        EXPECT_NE(line.find("\"VechicleRecordingData/dev/Level_" + std::to_string(level) + "\""),
                  std::string::npos)
            << c.what << ": " << line;
        EXPECT_EQ(ai->availableRecords, 0) << c.what;
        Steps(5);
        EXPECT_EQ(Position(), kPlaced) << c.what;
        ++level;
    }
}

TEST_F(AIVehicleTest, ActivationSetsUpTheCarAndItsTagByName) {
    Store(1, RecordOf({40, 50}));
    // A bare object without the AI_Vehicle component: first it is the other car to be switched
    // off, later the one that cannot take the call.
    GameObject* second = GameObject::Create("allAIVehicles[1]");
    cars->allAIVehicles.push_back(second);
    cars->ActivateAIVehicleAndSetMode(0, true);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_FALSE(second->activeSelf()) << "every other AI car is switched off";
    EXPECT_EQ(ai->tag_tm->text, "Zoe");
    EXPECT_EQ(ai->tag_tm_bg->text, "Zoe");
    EXPECT_TRUE(ai->playerTagForMultiplayer->activeSelf());

    Steps(10);
    // The replay must have moved on first, or the index of 0 after the restart would prove
    // nothing.
    ASSERT_EQ(ai->currentIndex, 10);
    // a restart: a fresh draw from sample 0, and outside the race the tag hides
    run->mode = GameModes::expert;
    run->opponent = "Max";
    cars->ActivateAIVehicleAndSetMode(0, true);
    EXPECT_EQ(ai->currentIndex, 0);
    EXPECT_EQ(ai->tag_tm->text, "Max");
    EXPECT_FALSE(ai->playerTagForMultiplayer->activeSelf());

    // Passing this count to Contains limits the search to lines logged from here on.
    const size_t before = Log::Count();
    // The list has two cars, so index 3 matches none: the running car is still switched off, and
    // the log says why.
    cars->ActivateAIVehicleAndSetMode(3, true);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_TRUE(Log::Contains("No AI car 3 in this scene", before));
    cars->ActivateAIVehicleAndSetMode(1, true); // an object without the AI car's operations
    EXPECT_TRUE(Log::Contains("'allAIVehicles[1]' has no operation 'SetPropertiesOfAIVehicle'", before));
}

TEST_F(AIVehicleTest, PauseFreezesTheReplayAndResumeGoesOn) {
    // The drive must outlast the test: 30 steps come before the pause, and 120 frames would hold
    // 100 more if the pause failed, which makes 130 of 200. A replay that ran on would therefore
    // show in the index and not be hidden by the drive's end.
    Store(1, RecordOf({200}));
    cars->ActivateAIVehicleAndSetMode(0, true);
    Steps(30);
    const int at = ai->currentIndex;
    const Vector3 pose = Position();
    Time::SetTimeScale(0.0f);
    Engine::Get().RunFrames(120);
    EXPECT_EQ(ai->currentIndex, at);
    EXPECT_EQ(Position(), pose);
    Time::SetTimeScale(1.0f);
    Steps(1);
    EXPECT_EQ(ai->currentIndex, at + 1);
    // The first step after the pause applies sample `at`, the one that was due, so none is skipped
    // or repeated.
    EXPECT_NEAR(Position().z, static_cast<float>(at), 1e-5f);
}

// The build's generated records sit in the resources' second folder, outside the data folder.
TEST_F(AIVehicleTest, ReplaysARecordFromTheGeneratedResourcesFolder) {
    // A sibling of the data folder and not a folder inside it, so the record can be found only
    // through the fallback.
    const fs::path generated = data->path().parent_path() / (data->path().filename().string() + "-generated");
    // The fallback folder is a global setting that SetUp does not touch, so the test puts the old
    // one back itself.
    const std::string before = Resources::FallbackFolder();
    Resources::SetFallbackFolder(generated.string());
    const fs::path file = generated / driving_record::ResourceName(1);
    fs::create_directories(file.parent_path());
    // ResourceName comes without the extension, which has to be added for the file on disk.
    std::ofstream(file.string() + ".json") << *driving_record::Text(RecordOf({4, 6}));
    cars->ActivateAIVehicleAndSetMode(0, true);
    EXPECT_EQ(ai->availableRecords, 2);
    EXPECT_FALSE(Log::Contains("AI_Vehicle"));
    Resources::SetFallbackFolder(before);
    fs::remove_all(generated);
}

// The record parsed ahead while the race's scene is built is the one the set-up uses, and only for
// its own level; a damaged one is told once, at the set-up, as without the prefetch.
TEST_F(AIVehicleTest, APrefetchedRecordServesItsOwnLevelOnly) {
    // The number of drives tells the files apart: one for level 1 and two for level 2. Level 3 is
    // damaged, and level 4 has no file at all.
    Store(1, RecordOf({40}));
    Store(2, RecordOf({30, 35}));
    Store(3, "{\"data_body\": ");
    struct Case {
        int prefetched, level;
        int drives;       // found at the set-up
        const char* line; // the one log line of the set-up, or nullptr for none
    } cases[] = {
        {1, 1, 1, nullptr},
        {1, 2, 2, nullptr},
        {2, 1, 1, nullptr},
        {3, 3, 0, "the driving record \"VechicleRecordingData/dev/Level_3\" cannot be used"},
        {4, 4, 0, "no driving record \"VechicleRecordingData/dev/Level_4\""},
    };
    for (const Case& c : cases) {
        AI_Vehicle::PrefetchRecord(c.prefetched);
        run->level = c.level;
        // Taken after the prefetch, so a damaged or missing record must be reported by the set-up
        // itself to be counted.
        const size_t before = Log::Count();
        cars->ActivateAIVehicleAndSetMode(0, true);
        EXPECT_EQ(ai->availableRecords, c.drives) << c.prefetched << " for " << c.level;
        ASSERT_EQ(Log::Count(), before + (c.line ? 1 : 0)) << c.prefetched << " for " << c.level;
        if (c.line) {
            EXPECT_NE(Log::Lines().back().text.find(c.line), std::string::npos) << Log::Lines().back().text;
        }
    }
    // a prefetch never used is dropped by the next, and a set-up without one reads the file itself
    AI_Vehicle::PrefetchRecord(2);
    // This prefetch takes the place of the one for level 2, so the set-up for level 2 finds
    // nothing prefetched for it and must still come up with two drives.
    AI_Vehicle::PrefetchRecord(1);
    run->level = 2;
    cars->ActivateAIVehicleAndSetMode(0, true);
    EXPECT_EQ(ai->availableRecords, 2);
    // a record rewritten after its prefetch is read again: the set-up replays what the file holds now
    AI_Vehicle::PrefetchRecord(1);
    // Level 1 had one drive when it was prefetched; finding three shows that the set-up did not
    // use the outdated copy.
    Store(1, RecordOf({30, 35, 38}));
    run->level = 1;
    cars->ActivateAIVehicleAndSetMode(0, true);
    EXPECT_EQ(ai->availableRecords, 3);
}
