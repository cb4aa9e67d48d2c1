// The level file reader: what a well-formed file fills in, the defaults of what it leaves out, and
// that a broken file is refused whole, with a message naming what is wrong, and plays the default yard.
#include "core/LevelLayout.h"

#include "core/LevelsDataLoader.h"

#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Turns level JSON into layouts, an error message or the level catalogue, and compares the result
// with expected values. Text held in memory goes through one helper that names it sample.json, so
// a refusal can be matched by that name and by a fragment of its reason. The folder tests first
// point the shared data folder at a temporary directory, then write files and load them by
// relative path, reading failures from the log or from the layout itself. This sample leaves some
// sizes out on purpose and gives its cone a width that must not count.
const char* kFull = R"({
  "title": "Sample",
  "ground": {"width": 30, "length": 44, "boundary": "wall"},
  "targetTimeInSecs": 75,
  "start": {"x": -1.5, "z": -15, "yaw": 90},
  "spot": {"x": 2, "z": 12, "yaw": 180, "width": 2.8, "length": 5.8, "allowedDeviationAngle": 8,
           "allowedDeviationDistance": 0.75, "base": 2},
  "finishLine": {"x": 0, "z": 4, "width": 9},
  "obstacles": [{"kind": "cone", "x": 1, "z": 2, "width": 9},
                {"kind": "barrier", "x": -3, "z": 4, "yaw": 90, "width": 6},
                {"kind": "gate", "x": 0, "z": 0}],
  "parkedCars": [{"x": 4.8, "z": 12, "yaw": 180, "look": 3}],
  "props": [{"kind": "lamp", "x": 16, "z": 0}],
  "markings": [{"kind": "bay", "x": 4.8, "z": 12}, {"kind": "arrow", "x": 0, "z": -5, "length": 2}]
})";

// The file name is fixed because the reader uses it only as a label in its messages; nothing is
// opened. A caller that passes a string gets it overwritten whether parsing succeeds or fails, so
// one string never carries text over from an earlier call.
std::optional<LevelLayout> Parse(const std::string& text, std::string* error = nullptr) {
    std::string e;
    auto layout = LevelLayout::Parse(text, "sample.json", &e);
    if (error) *error = e;
    return layout;
}

} // namespace

TEST(LevelLayout, ReadsEveryPartOfAFile) {
    std::string error;
    std::optional<LevelLayout> l = Parse(kFull, &error);
    // Stops the test here on a refusal, since every later line dereferences the optional, and
    // prints the reader's own reason.
    ASSERT_TRUE(l) << error;
    EXPECT_EQ(l->title, "Sample");
    EXPECT_EQ(l->groundSize, Vector2(30, 44));
    EXPECT_EQ(l->boundary, BoundaryKind::wall);
    EXPECT_EQ(l->targetTimeInSecs, 75);
    // The file gives only x and z, so a pose lies on the ground plane with a y of 0.
    EXPECT_EQ(l->start.position, Vector3(-1.5f, 0, -15));
    EXPECT_FLOAT_EQ(l->start.yaw, 90);
    EXPECT_EQ(l->spot.pose.position, Vector3(2, 0, 12));
    EXPECT_FLOAT_EQ(l->spot.pose.yaw, 180);
    EXPECT_FLOAT_EQ(l->spot.width, 2.8f);
    EXPECT_FLOAT_EQ(l->spot.length, 5.8f);
    EXPECT_FLOAT_EQ(l->spot.allowedDeviationAngle, 8);
    EXPECT_FLOAT_EQ(l->spot.allowedDeviationDistance, 0.75f);
    EXPECT_EQ(l->spot.base, 2);
    ASSERT_TRUE(l->finishLine);
    EXPECT_FLOAT_EQ(l->finishLine->width, 9);
    ASSERT_EQ(l->obstacles.size(), 3u);
    // a cone's size is its own whatever the file says; other kinds take a given size, else their default
    EXPECT_EQ(l->obstacles[0].size, LevelLayout::DefaultSize(ObstacleKind::cone));
    EXPECT_EQ(l->obstacles[1].kind, ObstacleKind::barrier);
    // Sizes merge part by part: the 6 is the file's width, while the 0.9 height and 0.4 length are
    // the barrier's defaults because the file leaves them out.
    EXPECT_EQ(l->obstacles[1].size, Vector3(6, 0.9f, 0.4f));
    EXPECT_EQ(l->obstacles[2].size, LevelLayout::DefaultSize(ObstacleKind::gate));
    ASSERT_EQ(l->parkedCars.size(), 1u);
    EXPECT_EQ(l->parkedCars[0].look, 3);
    ASSERT_EQ(l->props.size(), 1u);
    EXPECT_EQ(l->props[0].kind, PropKind::lamp);
    ASSERT_EQ(l->markings.size(), 2u);
    // The bay gives no size and takes 2.7 by 5.4. The arrow on the next line gives only a length
    // of 2, so it keeps the default width of 1.2.
    EXPECT_EQ(l->markings[0].size, Vector2(2.7f, 5.4f));
    EXPECT_EQ(l->markings[1].size, Vector2(1.2f, 2.0f));
}

// Each list here holds one entry that spells its members out and one that omits the optional ones,
// so reading and defaulting are checked side by side. The second traffic loop is 6 wide with no
// corner radius, and its radius comes out as half that width, 3.
TEST(LevelLayout, ReadsBarrierGatesTrafficAndLooseCones) {
    std::string error;
    std::optional<LevelLayout> l = Parse(R"({"start": {"x": 0, "z": 0}, "spot": {"x": 0, "z": 9},
        "obstacles": [{"kind": "cone", "x": 1, "z": 2, "loose": true}, {"kind": "cone", "x": 2, "z": 2}],
        "barrierGates": [{"x": -2, "z": 5, "yaw": 90, "width": 3.4}, {"x": 0, "z": 7}],
        "traffic": [{"x": 3, "z": -4, "yaw": 180, "width": 10, "length": 16, "cornerRadius": 3, "speed": 2,
                     "startDistance": 12.5, "look": 4}, {"x": 0, "z": 0, "width": 6, "length": 20}]})",
                                         &error);
    ASSERT_TRUE(l) << error;
    EXPECT_TRUE(l->obstacles[0].loose);
    EXPECT_FALSE(l->obstacles[1].loose);
    ASSERT_EQ(l->barrierGates.size(), 2u);
    EXPECT_EQ(l->barrierGates[0].pose.position, Vector3(-2, 0, 5));
    EXPECT_FLOAT_EQ(l->barrierGates[0].pose.yaw, 90);
    EXPECT_FLOAT_EQ(l->barrierGates[0].width, 3.4f);
    // Compared with a default-constructed gate and not a number, so the test follows the struct if
    // its default width changes.
    EXPECT_FLOAT_EQ(l->barrierGates[1].width, BarrierGateLayout{}.width);
    ASSERT_EQ(l->traffic.size(), 2u);
    const TrafficLayout& t = l->traffic[0];
    EXPECT_EQ(t.pose.position, Vector3(3, 0, -4));
    EXPECT_FLOAT_EQ(t.pose.yaw, 180);
    EXPECT_EQ(t.size, Vector2(10, 16));
    EXPECT_FLOAT_EQ(t.cornerRadius, 3);
    EXPECT_FLOAT_EQ(t.speed, 2);
    EXPECT_FLOAT_EQ(t.startDistance, 12.5f);
    EXPECT_EQ(t.look, 4);
    // a loop too narrow for the default corners gets round ends instead
    EXPECT_FLOAT_EQ(l->traffic[1].cornerRadius, 3);
    EXPECT_FLOAT_EQ(l->traffic[1].speed, TrafficLayout{}.speed);
}

// The text holds the least a valid file may have: a start and a spot, each with x and z. Unlike
// the comparisons with default-constructed structs elsewhere, the deviation limits and the base
// are written as literals here, so changing those defaults must be matched by a change in this
// test.
TEST(LevelLayout, ASpotLeftUnsaidTakesTheGameDefaults) {
    std::optional<LevelLayout> l = Parse(R"({"start": {"x": 0, "z": 0}, "spot": {"x": 0, "z": 9}})");
    ASSERT_TRUE(l);
    EXPECT_FLOAT_EQ(l->spot.allowedDeviationAngle, 10.0f);
    EXPECT_FLOAT_EQ(l->spot.allowedDeviationDistance, 1.0f);
    EXPECT_EQ(l->spot.base, 1);
    EXPECT_FALSE(l->finishLine);
    EXPECT_EQ(l->boundary, BoundaryKind::kerb);
    EXPECT_TRUE(l->obstacles.empty());
}

TEST(LevelLayout, RefusesABrokenFileWithTheReason) {
    // These two fragments are the required members in valid form. A row joins them with one
    // damaged or missing piece, so that piece is the only cause for refusal.
    const std::string start = R"("start": {"x": 0, "z": 0})";
    const std::string spot = R"("spot": {"x": 0, "z": 9})";
    // Some rows depend on how members relate and not on one value alone: a corner radius of 5 is
    // refused on a loop 8 wide, where half the width is 4, and "loose" is refused on a wall though
    // a cone may have it. Gate widths of 2 and 12 fall on either side of the allowed 3 to 8. A row
    // whose reason is just the file name pins no wording beyond it.
    struct Case {
        std::string text;
        std::string reason; // a fragment of the message
    } cases[] = {
        {"{" + start + ", ", "sample.json"},
        {"{" + start + "}", "spot"},
        {"{" + spot + "}", "start"},
        {R"({"start": {"x": 0}, )" + spot + "}", "z"},
        {"{" + start + ", " + spot + R"(, "obstacles": [{"kind": "pyramid", "x": 0, "z": 0}]})", "pyramid"},
        {"{" + start + ", " + spot + R"(, "obstacles": [{"x": 0, "z": 0}]})", "kind"},
        {"{" + start + ", " + spot + R"(, "obstacles": [{"kind": "wall", "x": 0, "z": 0, "length": -2}]})",
         "above zero"},
        {"{" + start + R"(, "spot": {"x": 0, "z": 9, "width": 0}})", "above zero"},
        {"{" + start + R"(, "spot": {"x": 0, "z": 9, "allowedDeviationAngle": -1}})", "above zero"},
        {"{" + start + R"(, "spot": {"x": 0, "z": 9, "base": 3}})", "base"},
        {"{" + start + ", " + spot + R"(, "targetTimeInSecs": 0})", "targetTimeInSecs"},
        {"{" + start + ", " + spot + R"(, "targetTimeInSecs": 12.5})", "sample.json"},
        {"{" + start + ", " + spot + R"(, "ground": {"boundary": "moat"}})", "moat"},
        {"{" + start + ", " + spot + R"(, "props": [{"kind": "statue", "x": 0, "z": 0}]})", "statue"},
        {"{" + start + ", " + spot + R"(, "markings": {"kind": "arrow"}})", "sample.json"},
        {"[]", "sample.json"},
        {"{" + start + ", " + spot + R"(, "obstacles": [{"kind": "wall", "x": 0, "z": 0, "loose": true}]})",
         "cone"},
        {"{" + start + ", " + spot + R"(, "obstacles": [{"kind": "cone", "x": 0, "z": 0, "loose": 1}]})",
         "sample.json"},
        {"{" + start + ", " + spot + R"(, "barrierGates": [{"x": 0, "z": 0, "width": 2}]})",
         "between 3 and 8"},
        {"{" + start + ", " + spot + R"(, "barrierGates": [{"x": 0, "z": 0, "width": 12}]})",
         "between 3 and 8"},
        {"{" + start + ", " + spot + R"(, "barrierGates": [{"z": 0}]})", "x"},
        {"{" + start + ", " + spot + R"(, "traffic": [{"x": 0, "z": 0, "width": 8, "cornerRadius": 5}]})",
         "cornerRadius"},
        {"{" + start + ", " + spot + R"(, "traffic": [{"x": 0, "z": 0, "cornerRadius": 0}]})",
         "cornerRadius"},
        {"{" + start + ", " + spot + R"(, "traffic": [{"x": 0, "z": 0, "speed": 9}]})",
         "5 metres per second"},
        {"{" + start + ", " + spot + R"(, "traffic": [{"x": 0, "z": 0, "speed": -1}]})",
         "5 metres per second"},
        {"{" + start + ", " + spot + R"(, "traffic": [{"x": 0, "z": 0, "length": 0}]})", "above zero"},
        {"{" + start + ", " + spot + R"(, "traffic": [{"x": 0, "z": 0, "startDistance": -3}]})",
         "startDistance"},
        {"{" + start + ", " + spot + R"(, "traffic": {"x": 0, "z": 0}})", "sample.json"},
    };
    for (const Case& c : cases) {
        std::string error;
        // EXPECT and not ASSERT, so one wrong row does not hide the rows after it; the row's text
        // is printed to tell which one failed.
        EXPECT_FALSE(Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << "\n  gave: " << error;
    }
}

namespace {
// `n` copies of `element`, comma-separated.
std::string Repeat(const std::string& element, size_t n) {
    std::string list;
    // The comma goes before each element except the first, because a trailing comma would make the
    // list invalid JSON and the count limit would never be reached. Three copies of a give a,a,a
    // and zero copies give an empty string.
    for (size_t i = 0; i < n; ++i)
        list += (i ? "," : "") + element;
    return list;
}
} // namespace

TEST(LevelLayout, LimitsAndMisspellingsAreErrorsNamingTheFileAndTheMember) {
    const std::string start = R"("start": {"x": 0, "z": 0})";
    const std::string spot = R"("spot": {"x": 0, "z": 9})";
    // The opening brace is left unclosed so that a row can append members; each row has to supply
    // the closing brace itself.
    const std::string both = "{" + start + ", " + spot;
    const std::string cone = R"({"kind": "cone", "x": 1, "z": 2})";
    // Limits are tested at their edge where both sides matter: 1000 entries pass and 1001 fail, a
    // ground side of 400 passes and 401 fails. The huge numbers take different paths: 3e38 still
    // fits a float, so it reaches the yaw range check, while 1e39 exceeds the float maximum of
    // about 3.4e38 and is refused as a number. Messages print values in short form, so 1e7 is
    // expected back as 1e+07.
    struct Case {
        std::string text;
        std::string reason; // a fragment of the message, after the file's name
        // False by default, so only the rows that must be accepted mention it.
        bool valid = false;
    } cases[] = {
        // every list holds up to 1000 entries
        {both + R"(, "obstacles": [)" + Repeat(cone, 1000) + "]}", "", true},
        {both + R"(, "obstacles": [)" + Repeat(cone, 1001) + "]}", "more than 1000 entries in \"obstacles\""},
        {both + R"(, "props": [)" + Repeat(R"({"kind": "tree", "x": 1, "z": 2})", 1001) + "]}",
         "more than 1000 entries in \"props\""},
        // ground sides, sizes and coordinates within 400 m, yaw within 3600 degrees
        {both + R"(, "ground": {"width": 400, "length": 400}})", "", true},
        {both + R"(, "ground": {"width": 1e7}})", "\"width\": 1e+07 is larger than the 400 metres"},
        {both + R"(, "ground": {"length": 401}})", "\"length\": 401 is larger than the 400 metres"},
        {R"({"start": {"x": 1e30, "z": 0}, )" + spot + "}", "\"x\": 1e+30 lies outside -400 ... 400 metres"},
        {R"({"start": {"x": 0, "z": -400.5}, )" + spot + "}", "\"z\": -400.5 lies outside"},
        {"{" + start + R"(, "spot": {"x": 0, "z": 9, "yaw": 3e38}})",
         "\"yaw\": 3e+38 lies outside -3600 ... 3600 degrees"},
        {both + R"(, "obstacles": [{"kind": "wall", "x": 0, "z": 0, "length": 5000}]})",
         "\"length\": 5000 is larger"},
        {both + R"(, "parkedCars": [{"x": 0, "z": 0, "yaw": -1e9}]})", "\"yaw\": -1e+09 lies outside"},
        {both + R"(, "traffic": [{"x": 0, "z": 0, "startDistance": 1e20}]})", "\"startDistance\": 1e+20"},
        {both + R"(, "targetTimeInSecs": 3601})", "targetTimeInSecs must lie within 1 ... 3600"},
        {"{" + start + R"(, "spot": {"x": 0, "z": 9, "allowedDeviationAngle": 270}})", "at most 180 degrees"},
        {both + R"(, "title": ")" + std::string(201, 't') + "\"}", "more than 200 bytes"},
        {both + R"(, "ground": {"width": 1e39}})", "beyond float range"},
        // members that are misspelt, unknown or repeated
        {both + R"(, "parkedcars": []})", "unknown member \"parkedcars\" (did you mean \"parkedCars\"?)"},
        {both + R"(, "colour": "red"})", "unknown member \"colour\""},
        {both + R"(, "obstacles": [{"kind": "cone", "x": 0, "z": 0, "hieght": 2}]})",
         "unknown member \"hieght\""},
        {both + R"(, "ground": {"widht": 30}})", "unknown member \"widht\""},
        {"{" + start + R"(, "spot": {"x": 0, "z": 9, "X": 2}})",
         "unknown member \"X\" (did you mean \"x\"?)"},
        {both + ", " + start + "}", "\"start\" appears twice"},
        {R"({"start": {"x": 0, "z": 0, "x": 5}, )" + spot + "}", "\"x\" appears twice"},
        {both + R"(, "obstacles": [{"kind": "cone", "kind": "box", "x": 0, "z": 0}]})",
         "\"kind\" appears twice"},
        // damage in a member the reader would step over
        {both + R"(, "parkedCars": [{"x": 0, "z": 0, "look": [1,,2]}]})", "expected a value, found ','"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<LevelLayout> l = Parse(c.text, &error);
        // The text is cut to 160 characters because the list rows are long: 1000 cones of 32
        // characters each, plus commas, come to about 33,000.
        EXPECT_EQ(l.has_value(), c.valid) << c.text.substr(0, 160) << "\n  gave: " << error;
        if (c.valid) continue;
        // A search backwards from position 0 can match only at the start, so the message must
        // begin with the file name and not merely contain it.
        EXPECT_EQ(error.rfind("sample.json:", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text.substr(0, 160) << "\n  gave: " << error;
    }
}

// Gives each test its own data folder on disk, for the code paths that open files. The data folder
// path and the log are global, so tests using this fixture must not run at the same time within
// one process.
class LevelFolderTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("parkyard_levels_" + std::to_string(::getpid()));
        // Only the beginner folder is made, so an expert path fails at its directory as well as
        // its file.
        std::filesystem::create_directories(dir / "levels" / "beginner");
        DataFolder::SetPath(dir.string());
        // Emptied so that a later search of the log can match only lines written by the current
        // test.
        Log::Clear();
        Log::SetEcho(false);
    }
    void TearDown() override {
        // The path is put back before the directory is deleted, so the global setting never names
        // a folder that is gone.
        DataFolder::SetPath(DataFolder::DefaultPath());
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& relative, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // file before the next line loads it. The parent directory must already exist, as a stream
        // does not create one.
        std::ofstream(dir / relative) << text;
    }
};

TEST_F(LevelFolderTest, ABrokenOrMissingLayoutLogsAndPlaysTheDefaultYard) {
    Write("levels/beginner/03.json", R"({"start": {"x": 0, "z": 0}, "spot": {"x": 0, "z": 9, "width": -1}})");
    // The path is relative to the data folder and built from the expert flag and a two-digit
    // number: false and 3 give levels/beginner/03.json.
    LevelLayout broken = LevelLayout::Load(LevelLayout::PathOf(false, 3));
    EXPECT_TRUE(Log::Contains("levels/beginner/03.json"));
    EXPECT_TRUE(Log::Contains("default open yard"));
    LevelLayout missing = LevelLayout::Load(LevelLayout::PathOf(true, 7));
    EXPECT_TRUE(Log::Contains("levels/expert/07.json"));
    for (const LevelLayout& l : {broken, missing}) {
        // The broken file did have a valid start and spot position, yet the result must equal a
        // default-constructed layout: nothing from a refused file is kept.
        EXPECT_EQ(l.title, LevelLayout{}.title);
        EXPECT_EQ(l.spot.pose.position, LevelLayout{}.spot.pose.position);
        EXPECT_TRUE(l.obstacles.empty());
    }
}

TEST_F(LevelFolderTest, AFileThatCannotBeUsedSaysWhyInTheLayoutAndNothingWaitsOnIt) {
    const std::string good = R"({"start": {"x": 0, "z": 0}, "spot": {"x": 0, "z": 9}, "title": "Good"})";
    // The three leading bytes are the UTF-8 byte order mark, which some editors put before the
    // text; the reader must skip it and still load the level.
    Write("levels/beginner/01.json", "\xEF\xBB\xBF" + good);
    // Trailing spaces are valid JSON, so the size is the only ground for refusal. The file exceeds
    // the limit by the length of the good text.
    Write("levels/beginner/02.json", good + std::string(LevelLayout::kMaxFileBytes, ' '));
    // Opening a named pipe for reading normally blocks until a writer appears, and none ever does
    // here. A loader that opened it in the ordinary way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "levels/beginner/03.json").c_str(), 0600), 0);
    Write("levels/beginner/04.json",
          R"({"start": {"x": 0, "z": 0}, "spot": {"x": 0, "z": 9}, "parkedcars": []})");

    LevelLayout bom = LevelLayout::Load(LevelLayout::PathOf(false, 1));
    EXPECT_EQ(bom.title, "Good") << bom.loadError;
    EXPECT_EQ(bom.loadError, "");
    // Level 5 is never written, so its row covers the missing file, with the operating system's
    // wording for that error.
    const std::pair<int, const char*> broken[] = {
        {2, "bytes long, more than the 1048576 bytes it may have"},
        {3, "is not a regular file"},
        {4, "unknown member \"parkedcars\""},
        {5, "No such file"},
    };
    for (auto [level, reason] : broken) {
        LevelLayout l = LevelLayout::Load(LevelLayout::PathOf(false, level));
        EXPECT_NE(l.loadError.find(LevelLayout::PathOf(false, level)), std::string::npos) << l.loadError;
        EXPECT_NE(l.loadError.find(reason), std::string::npos) << l.loadError;
        EXPECT_EQ(l.title, LevelLayout{}.title);
    }
}

// Only one layout file exists and the tables file is absent, so both tables fall back to 21
// entries. The target time of 44 travels from the layout file into the table entry with the same
// index, 1, while level 2 has no file and gets the layout default.
TEST_F(LevelFolderTest, WithoutLevelsDataTheTablesKeepTheirDefaultsAndEveryLevelPlays) {
    Write("levels/beginner/01.json",
          R"({"start": {"x": 0, "z": 0}, "spot": {"x": 0, "z": 9}, "targetTimeInSecs": 44})");
    LevelCatalogue c = LevelsDataLoader::Load();
    EXPECT_TRUE(Log::Contains("LevelsData.json"));
    ASSERT_EQ(c.data.allLevelsInfo.size(), 21u);
    ASSERT_EQ(c.data.allExpertLevelsInfo.size(), 21u);
    EXPECT_EQ(c.beginnerLayouts.size(), 21u);
    EXPECT_EQ(c.expertLayouts.size(), 21u);
    EXPECT_EQ(c.data.expertModeUnlockTarget, 10);
    EXPECT_EQ(c.data.aiMultiplayerModeUnlockTarget, 10);
    EXPECT_EQ(c.data.allLevelsInfo[1].targetTimeInSecs, 44);
    EXPECT_EQ(c.data.allLevelsInfo[2].targetTimeInSecs, LevelLayout{}.targetTimeInSecs);
    // Level numbers equal table indexes and start at 0, so the last of 21 entries is number 20.
    EXPECT_EQ(c.data.allExpertLevelsInfo[20].levelNumber, 20);
}

TEST(LevelsData, ReadsTargetsAndTableLengthsAndRefusesNonsense) {
    LevelsData_SO data;
    std::string error;
    ASSERT_TRUE(LevelsDataLoader::ParseData(R"({"expertModeUnlockTarget": 4, "timeTrialModeUnlockTarget": 6,
        "beginnerLevelCount": 5, "expertLevelCount": 3})",
                                            "data.json", data, &error))
        << error;
    EXPECT_EQ(data.expertModeUnlockTarget, 4);
    // This target is not in the text, so it keeps its default of 10 while its neighbours change.
    EXPECT_EQ(data.reverseExpertModeUnlockTarget, 10);
    EXPECT_EQ(data.timeTrialModeUnlockTarget, 6);
    ASSERT_EQ(data.allLevelsInfo.size(), 5u);
    ASSERT_EQ(data.allExpertLevelsInfo.size(), 3u);
    EXPECT_EQ(data.allLevelsInfo[4].levelNumber, 4);

    // The rows cover a count too low and too high, a target of zero, of the wrong type and too
    // high, a misspelt member, a repeated member and text that ends early.
    for (const char* bad :
         {R"({"beginnerLevelCount": 1})", R"({"expertLevelCount": 5000})", R"({"expertModeUnlockTarget": 0})",
          R"({"expertModeUnlockTarget": "ten"})", R"({"expertModeUnlockTarget": 5000})",
          R"({"expertModeUnlockTargt": 4})", R"({"beginnerLevelCount": 5, "beginnerLevelCount": 6})", "{"}) {
        LevelsData_SO out;
        // A value that is neither the default nor in any row. Finding 10 afterwards proves that a
        // refusal resets the output, where an untouched struct would still hold 99.
        out.expertModeUnlockTarget = 99;
        EXPECT_FALSE(LevelsDataLoader::ParseData(bad, "data.json", out, &error)) << bad;
        EXPECT_NE(error.find("data.json"), std::string::npos) << bad;
        // a refused file leaves the safe defaults, never half of what it said
        EXPECT_EQ(out.expertModeUnlockTarget, 10) << bad;
        EXPECT_EQ(out.allLevelsInfo.size(), 21u) << bad;
    }
}
