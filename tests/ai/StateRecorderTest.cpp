// The recorder: what it samples and when, how a finished drive is merged into the level's record
// file, and what becomes of a record file that cannot be read.
#include "ai/StateRecorder.h"

#include "ai/DrivingRecord.h"
#include "ai/RecordManager_AI.h"
#include "tests/support/SampleCar.h"
#include "tests/support/TempDataFolder.h"
#include "vehicle/PlayerVehiclesManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/storage/TextFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One finished drive to be fed to the recorder, described without its real samples.
struct DriveIn {
    GameModes mode;
    size_t samples;
    float id; // every sample of the drive carries it, to tell drives apart
};
// Points at the recorder's own lists, so tests can fill or check all five in one loop. The
// pointers are usable only while that recorder exists.
std::array<std::vector<RecordableData>*, 5> HolderLists(StateRecorder& r) {
    return {&r.recordHolderArray_body, &r.recordHolderArray_wheelFL, &r.recordHolderArray_wheelFR,
            &r.recordHolderArray_wheelRL, &r.recordHolderArray_wheelRR};
}

// A set's slots as (sample count, id) pairs, shortest first.
using Slots = std::vector<std::pair<size_t, float>>;

// Gives each test a reset engine, an empty log and a data folder of its own, so record files and
// log counts cannot carry over from one test to the next.
class StateRecorderTest : public ::testing::Test {
protected:
    // Optional so that the folder object is made in SetUp and released in TearDown at a chosen
    // moment, not with the fixture.
    std::optional<TempDataFolder> data;
    fs::path folder;
    StateRecorder* recorder = nullptr;

    void SetUp() override {
        Engine::Reset();
        RunEvents::Reset();
        Log::Clear();
        Log::SetEcho(false);
        // One test sets the time scale to zero, so each test starts by putting it back to normal.
        Time::SetTimeScale(1.0f);
        data.emplace();
        folder = data->path();
        recorder = GameObject::Create("car")->AddComponent<StateRecorder>();
    }
    void TearDown() override {
        // The engine and the run events are reset before the data folder object is released.
        Engine::Reset();
        RunEvents::Reset();
        data.reset();
    }

    // The path under the data folder comes from the same function the record code offers, so the
    // tests do not repeat the file naming.
    fs::path File(int level) const { return folder / driving_record::FilePath(level); }
    // A file that cannot be opened reads as an empty string.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Makes the folder first, since an ofstream does not create missing folders. Existing contents
    // are replaced.
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // An unreadable file is reported as a failure, and an empty record is returned so the caller
    // can go on. An ASSERT is not possible here because the function returns a value.
    VehicleDataRecord Stored(int level) const {
        std::optional<VehicleDataRecord> r = driving_record::Parse(Read(File(level)), "stored");
        EXPECT_TRUE(r) << "level " << level << " has no readable record";
        return r ? *r : VehicleDataRecord{};
    }
    // Skips empty slots, so the result lists only stored drives, in slot order. A drive's id is
    // read from the first sample's position.x.
    static Slots SlotsOf(const RecordableDataArray& set) {
        Slots out;
        for (const RecordableDataList& slot : set.recordDataArray)
            if (!slot.record_array.empty())
                out.push_back({slot.record_array.size(), slot.record_array[0].position.x});
        return out;
    }
    // Fills the five lists directly instead of driving a car, then hands the drive over as
    // finished. All lists get the same length, as a stored record requires.
    void Record(const DriveIn& d, int level) {
        const RecordableData sample{{d.id, 0, 0}, {0, d.id, 0}};
        for (auto* list : HolderLists(*recorder))
            list->assign(d.samples, sample);
        recorder->AssessRecordableData(d.mode, level);
    }
    static int LogCount(std::string_view line) {
        int n = 0;
        // Compares whole lines, so a message with extra text before or after does not count.
        for (const LogLine& l : Log::Lines())
            n += l.text == line;
        return n;
    }
};

} // namespace

// Each case saves its drives in turn and then reads the level's file. In the case of five stored
// and a 600, the new drive lands at slot 2 behind the older 600, and the 900 falls out. The
// beginner and timetrial drives show that these modes share the straight set with expert, while
// reverseExpert goes to the reverse set.
TEST_F(StateRecorderTest, MergesDrivesKeepingTheFiveShortestPerSet) {
    const GameModes E = GameModes::expert, R = GameModes::reverseExpert;
    struct Case {
        const char* what;
        std::vector<DriveIn> drives;
        // The expected contents apply to all five parts, because a drive is inserted at the same
        // slot in each.
        Slots straight;
        Slots reverse;
        int notSaved = 0; // "bottomArr" lines
    } cases[] = {
        {"first drive", {{E, 900, 1}}, {{900, 1}}, {}},
        {"900, 700, 800", {{E, 900, 1}, {E, 700, 2}, {E, 800, 3}}, {{700, 2}, {800, 3}, {900, 1}}, {}},
        {"five stored and a 900",
         {{E, 500, 1}, {E, 600, 2}, {E, 700, 3}, {E, 800, 4}, {E, 900, 5}, {E, 900, 6}},
         {{500, 1}, {600, 2}, {700, 3}, {800, 4}, {900, 5}},
         {},
         1},
        {"five stored and a 600",
         {{E, 500, 1}, {E, 600, 2}, {E, 700, 3}, {E, 800, 4}, {E, 900, 5}, {E, 600, 6}},
         {{500, 1}, {600, 2}, {600, 6}, {700, 3}, {800, 4}},
         {}},
        {"2500 saved, 2501 dropped", {{E, 2500, 1}, {E, 2501, 2}}, {{2500, 1}}, {}},
        {"reverse only touches the reverse set",
         {{E, 300, 1}, {R, 200, 2}, {R, 100, 3}},
         {{300, 1}},
         {{100, 3}, {200, 2}}},
        {"equal counts keep saving order",
         {{E, 450, 1}, {E, 450, 2}, {GameModes::beginner, 450, 3}, {GameModes::timetrial, 450, 4}},
         {{450, 1}, {450, 2}, {450, 3}, {450, 4}},
         {}},
        {"300, 450, 450 then 450 and 200",
         {{E, 300, 1}, {E, 450, 2}, {E, 450, 3}, {E, 450, 4}, {E, 200, 5}},
         {{200, 5}, {300, 1}, {450, 2}, {450, 3}, {450, 4}},
         {}},
    };
    // Every case takes the next level number and so starts without a record file.
    int level = 1;
    for (const Case& c : cases) {
        // Cleared per case, so the count below covers only this case's drives.
        Log::Clear();
        for (const DriveIn& d : c.drives)
            Record(d, level);
        const VehicleDataRecord stored = Stored(level);
        for (const DataRecord* part : driving_record::Parts(stored)) {
            EXPECT_EQ(SlotsOf(part->straightModeData), c.straight) << c.what;
            EXPECT_EQ(SlotsOf(part->reverseModeData), c.reverse) << c.what;
        }
        // A refused drive logs one line, not one per part. The 2501-sample drive is dropped under
        // a different message, so its case expects none of these.
        EXPECT_EQ(LogCount("bottomArr Data NOT saved for level # " + std::to_string(level) + " mode: expert"),
                  c.notSaved)
            << c.what;
        // The lists must be empty afterwards whether the drive was kept or refused; otherwise its
        // samples would run into the next drive.
        EXPECT_EQ(recorder->sampleCount(), 0) << c.what;
        ++level;
    }
}

TEST_F(StateRecorderTest, TooLongDriveLeavesTheFileAloneAndLogsTheCap) {
    Record({GameModes::reverseExpert, 2501, 1}, 4);
    EXPECT_FALSE(fs::exists(File(4))) << "a dropped first drive writes no file";
    // The cap is reported once for the whole drive, with the level and mode in the line.
    EXPECT_EQ(LogCount("MAX FRAME CAP:::::Data NOT saved for level # 4 mode: reverseExpert"), 1);
    EXPECT_EQ(recorder->sampleCount(), 0);

    // A short drive is saved first, so that there is a file whose bytes the over-long drive could
    // change.
    Record({GameModes::expert, 10, 1}, 4);
    const std::string before = Read(File(4));
    Record({GameModes::expert, 3000, 2}, 4);
    EXPECT_EQ(Read(File(4)), before);
    EXPECT_EQ(recorder->sampleCount(), 0);
}

TEST_F(StateRecorderTest, LogsEachInsertionWithItsSlotAndSet) {
    Record({GameModes::expert, 5, 1}, 2);
    Record({GameModes::reverseExpert, 5, 1}, 2);
    Record({GameModes::expert, 3, 2}, 2);
    // One line is logged per part. Both straight drives go to slot 0, the 5 into an empty set and
    // the 3 ahead of it, which makes 2 x 5 = 10 lines.
    EXPECT_EQ(LogCount("InsertDataAtIndex : 0    ,   straightMode : True"), 10);
    // The reverse set is still empty when its drive arrives, so it also starts at slot 0, with 5
    // lines for one drive.
    EXPECT_EQ(LogCount("InsertDataAtIndex : 0    ,   straightMode : False"), 5);
}

TEST_F(StateRecorderTest, FirstDriveMakesTheFolderAndStartsFromTheEmptyRecord) {
    // The test proves nothing about making the folder unless it is missing beforehand.
    ASSERT_FALSE(fs::exists(File(9).parent_path()));
    Record({GameModes::beginner, 7, 1}, 9);
    VehicleDataRecord expected;
    for (DataRecord* part : driving_record::Parts(expected))
        part->straightModeData.recordDataArray[0].record_array.assign(7,
                                                                      RecordableData{{1, 0, 0}, {0, 1, 0}});
    // Comparing the whole record also shows that the reverse sets and the remaining slots stayed
    // empty.
    EXPECT_EQ(Stored(9), expected);
    EXPECT_TRUE(Log::Contains("made the record folder"));
}

TEST_F(StateRecorderTest, UnreadableRecordIsMovedAsideAndNeverOverwritten) {
    VehicleDataRecord unequal, overCap, good;
    // The body alone gets 3 samples and the wheels keep 0, so the lists disagree in length.
    unequal.data_body.straightModeData.recordDataArray[0].record_array.resize(3);
    for (DataRecord* part : driving_record::Parts(overCap))
        part->straightModeData.recordDataArray[0].record_array.resize(driving_record::kMaxSamples + 1);
    std::string fourSlots = *driving_record::Text(good);
    const std::string slot = "{\n                    \"record_array\": []\n                },\n";
    // Removes one slot with its comma, leaving valid JSON with four slots in the first set.
    fourSlots.erase(fourSlots.find(slot), slot.size());
    const std::string bad[] = {"{\"data_body\": {\"straightModeData\": ", *driving_record::Text(unequal),
                               *driving_record::Text(overCap), fourSlots, "not json at all"};
    int n = 0;
    for (const std::string& text : bad) {
        Log::Clear();
        // Replaces the fresh record that the previous round left at the same path, so each round
        // meets an unreadable file again.
        Write(File(7), text);
        // The counter rises here, before the file name below uses it. It serves both as the
        // drive's id and as the number expected in the name.
        Record({GameModes::expert, 4, static_cast<float>(++n)}, 7);
        // Every file set aside gets its own number, from .bad-1 to .bad-5, so earlier ones are not
        // replaced.
        const fs::path aside = File(7).string() + ".bad-" + std::to_string(n);
        ASSERT_TRUE(fs::exists(aside)) << "case " << n;
        EXPECT_EQ(Read(aside), text) << "case " << n;
        EXPECT_TRUE(Log::Contains("moved aside to " + aside.string())) << "case " << n;
        // the drive went into a fresh record
        EXPECT_EQ(SlotsOf(Stored(7).data_body.straightModeData), (Slots{{4, static_cast<float>(n)}}));
    }
}

TEST_F(StateRecorderTest, ReadOnlyRecordFolderLosesTheDriveButNotTheFile) {
    // Root is not bound by the permissions set below, so the write would succeed and the test
    // could not show anything.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes through folder permissions";
    Record({GameModes::expert, 4, 1}, 5);
    const std::string before = Read(File(5));
    // Without write permission the folder still lets the record be read, but no file in it can be
    // created, renamed or removed. The file's own permissions are unchanged, so the test relies on
    // saving through a new name in the folder rather than rewriting in place.
    fs::permissions(File(5).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    Record({GameModes::expert, 2, 2}, 5);
    // Restored before the checks, so the folder can be cleaned up even when one of them fails.
    fs::permissions(File(5).parent_path(), fs::perms::owner_all);
    EXPECT_EQ(Read(File(5)), before);
    EXPECT_TRUE(Log::Contains("is NOT written"));
    EXPECT_EQ(recorder->sampleCount(), 0);
}

// Sampling follows the run's moments as the run controller publishes them.
class StateRecorderSamplingTest : public StateRecorderTest {
protected:
    TestCar car{};
    // A second recorder, on the sample car; the one from the base fixture sits on a separate
    // object and is not used by these tests.
    StateRecorder* carRecorder = nullptr;

    void SetUp() override {
        // The base setup must run first because it resets the engine, and the car is created in
        // that engine.
        StateRecorderTest::SetUp();
        car = MakeCar({0, 0, 0});
        carRecorder = car.root->AddComponent<StateRecorder>();
        carRecorder->m_vehicleController = car.vehicle;
        // One frame passes before a test publishes its first moment.
        Engine::Get().RunFrames(1);
    }
    // The mode and the number 3 are the same for every event; only the moment, the recording flag
    // and the panel vary.
    static void Moment(RunMoment m, bool recording, GameplayUIPanel panel) {
        RunEvents::Publish({m, GameModes::expert, 3, recording, panel, nullptr});
    }
    // The integer division is exact for multiples of five: 10 steps become 12 frames, or 0.2 s.
    // For 1 it gives a single frame of about 0.0167 s, which completes a step only together with
    // time left from earlier frames.
    static void Steps(int n) {
        // 60 frames of 1/60 s hold 50 steps of 0.02 s
        Engine::Get().RunFrames(n * 6 / 5);
    }
};

TEST_F(StateRecorderSamplingTest, SamplesEveryStepOnlyWhileARecordingRunShowsItsPlayPanel) {
    const GameplayUIPanel play = GameplayUIPanel::playPanel;
    // One entry of a continuous script. The entries depend on each other, because the recording
    // state and the samples carry over.
    struct Step {
        const char* what;
        // No value means that nothing is published and the steps simply run.
        std::optional<RunMoment> moment;
        bool recording;
        GameplayUIPanel panel;
        int steps;
        // A running total, so an entry that must not record repeats the previous number. The
        // second levelStarted goes from 75 to 85, which shows that starting a level does not clear
        // samples already held.
        int total; // samples afterwards
    } script[] = {
        {"no run yet", std::nullopt, false, play, 10, 0},
        {"not a recording run", RunMoment::levelStarted, false, play, 10, 0},
        {"a recording run", RunMoment::levelStarted, true, play, 50, 50},
        {"another panel stops the sampling", RunMoment::playPanelLeft, true, GameplayUIPanel::settingsPanel,
         25, 50},
        {"the drive goes on where it stopped", RunMoment::playPanelShown, true, play, 25, 75},
        {"a park ends the recording", RunMoment::levelCompleted, true, play, 10, 75},
        {"the next level records again", RunMoment::levelStarted, true, play, 10, 85},
    };
    for (const Step& s : script) {
        if (s.moment) Moment(*s.moment, s.recording, s.panel);
        Steps(s.steps);
        EXPECT_EQ(carRecorder->sampleCount(), s.total) << s.what;
    }
    // All five lists must grow together, since one index stands for the same instant in each.
    for (auto* list : HolderLists(*carRecorder))
        EXPECT_EQ(list->size(), 85u);
}

TEST_F(StateRecorderSamplingTest, SamplesTheBodyInTheWorldAndTheWheelsInTheirParent) {
    Moment(RunMoment::levelStarted, true, GameplayUIPanel::playPanel);
    Steps(1);
    ASSERT_EQ(carRecorder->sampleCount(), 1);
    // the last sample is the pose after the step before it, which the car still holds before its next step
    car.root->transform()->SetPosition({5.0f, 2.0f, -7.0f});
    car.root->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    Engine::Get().RunFrames(1);
    // An assertion, because index 1 is read next. More than two samples are allowed, as a frame
    // may hold more than one step.
    ASSERT_GE(carRecorder->sampleCount(), 2);
    // Index 0 was taken before the car was moved, so index 1 is the first sample that can show the
    // new pose.
    const RecordableData body = carRecorder->recordHolderArray_body[1];
    EXPECT_NEAR(body.position.x, 5.0f, 1e-4f);
    EXPECT_NEAR(body.position.z, -7.0f, 1e-4f);
    EXPECT_NEAR(body.rotation.y, 90.0f, 1e-3f);
    // The car now stands at x 5 and z -7, turned by 90 degrees. Wheels sampled in the world would
    // lie around that point, so a front wheel with positive z and a rear one with negative x show
    // that the values are relative to the parent.
    const RecordableData wheel = carRecorder->recordHolderArray_wheelFR.back();
    const RecordableData rear = carRecorder->recordHolderArray_wheelRL.back();
    EXPECT_GT(wheel.position.x, 0.0f) << "front right sits right of the centre";
    EXPECT_GT(wheel.position.z, 0.0f);
    EXPECT_LT(rear.position.x, 0.0f);
    EXPECT_LT(rear.position.z, 0.0f);
}

TEST_F(StateRecorderSamplingTest, PauseAddsNoSamples) {
    Moment(RunMoment::levelStarted, true, GameplayUIPanel::playPanel);
    Steps(5);
    // The play panel is left before time stops, so both conditions of a pause hold during the
    // frames that follow.
    Moment(RunMoment::playPanelLeft, true, GameplayUIPanel::pausePanel);
    Time::SetTimeScale(0.0f);
    Engine::Get().RunFrames(600); // ten seconds
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(carRecorder->sampleCount(), 5);
}

TEST_F(StateRecorderTest, ManagerReachesTheRecorderOfTheActiveCar) {
    auto* cars = GameObject::Create("playerVehiclesManager")->AddComponent<PlayerVehiclesManager>();
    GameObject* first = GameObject::Create("allPlayerVehicles[0]");
    GameObject* second = GameObject::Create("allPlayerVehicles[1]");
    StateRecorder* a = first->AddComponent<StateRecorder>();
    StateRecorder* b = second->AddComponent<StateRecorder>();
    cars->allPlayerVehicles = {first, second};
    // Selects the second car, so calls through the manager must reach b and leave a alone.
    cars->currentActiveCarIndex = 1;
    auto* manager = GameObject::Create("recordManagerCarAI")->AddComponent<RecordManager_AI>();
    manager->playerVehiclesManager = cars;

    // Only the body lists are filled, which is enough here because sampleCount follows the body
    // list.
    a->recordHolderArray_body.resize(3);
    b->recordHolderArray_body.resize(3);
    manager->ResetRecorder();
    EXPECT_EQ(a->sampleCount(), 3);
    EXPECT_EQ(b->sampleCount(), 0);

    // This time every list is filled, as the drive is going to be stored and its parts must agree
    // in length.
    for (auto* list : HolderLists(*b))
        list->resize(6);
    manager->AssessData(GameModes::expert, 11);
    // The resized samples are all zero, so the drive's id reads as 0. A wheel is checked rather
    // than the body, to see that the other lists were stored too.
    EXPECT_EQ(SlotsOf(Stored(11).data_wheelRR.straightModeData), (Slots{{6, 0.0f}}));

    // Only two cars exist, so index 5 is out of range; the manager must log that and carry on.
    cars->currentActiveCarIndex = 5;
    manager->ResetRecorder();
    EXPECT_TRUE(Log::Contains("RecordManager_AI: ResetRecorder: the active car 5 has no recorder"));
}
