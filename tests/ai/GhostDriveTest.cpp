// The best drive per mode and level: which finished run replaces the kept one, the file's round trip,
// and what becomes of a file that cannot be used (moved aside, the run goes on without a ghost).
#include "ai/GhostDrive.h"

#include "platform/engine/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Builds a tape whose samples differ only in z, which grows by 0.1 per sample, so a lost or
// reordered sample shows up. The id goes into every x, which lets a test tell which offer a loaded
// drive came from. The -0.0f is there for the sign check after the round trip, and a count of 0
// gives an empty tape.
std::vector<RecordableData> Drive(size_t samples, float id = 0.0f) {
    std::vector<RecordableData> d;
    for (size_t i = 0; i < samples; ++i)
        d.push_back({{id, 0.0f, static_cast<float>(i) * 0.1f}, {0.0f, -0.0f, 359.5f}});
    return d;
}

// Each test works in its own new temporary folder and starts with a cleared log, so neither files
// nor messages carry over from one test to the next.
class GhostDriveTest : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        std::string name = (fs::temp_directory_path() / "parkyard-ghost-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in place, so it needs the string's own writable buffer,
        // and the folder's real name is known only after the call.
        ASSERT_TRUE(mkdtemp(name.data()));
        folder = name;
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path File(GameModes mode, int level) const { return folder / ghost_drive::FileName(mode, level); }
    void Put(GameModes mode, int level, const std::string& text) const {
        // An ofstream creates no directories, so the parent folder has to exist before the file is
        // opened.
        fs::create_directories(File(mode, level).parent_path());
        std::ofstream(File(mode, level)) << text;
    }
    std::vector<fs::path> Aside() const {
        // The iterator throws when the ghosts folder does not exist, so call this only after
        // something has been written there, as Put does.
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(folder / "ghosts"))
            if (e.path().filename().string().find(".unreadable-") != std::string::npos)
                found.push_back(e.path());
        return found;
    }
};

TEST(GhostDriveRules, OnlyAFasterParkReplaces) {
    GhostDrive kept;
    kept.parkTime = 10.0f;
    struct Case {
        bool hasKept;
        bool parked;
        float parkTime;
        bool replaces;
    } cases[] = {
        {false, true, 30.0f, true},  // nothing kept: any park
        {true, true, 9.5f, true},    // faster
        {true, true, 10.0f, false},  // as fast: the first one stays
        {true, true, 12.0f, false},  // slower
        {false, false, 3.0f, false}, // a failed run never
        {true, false, 3.0f, false},  {true, true, std::nanf(""), false}, {true, true, -1.0f, false},
    };
    // The kept drive took 10 s. The -1 row matters because -1 is less than 10, so a bare "less
    // than" would let it replace; NaN compares false with everything and must be refused as well.
    for (const Case& c : cases)
        EXPECT_EQ(ghost_drive::Replaces(c.hasKept ? std::optional(kept) : std::nullopt, c.parked, c.parkTime),
                  c.replaces)
            << "kept " << c.hasKept << " parked " << c.parked << " time " << c.parkTime;
}

TEST_F(GhostDriveTest, OffersKeepTheFastestParkOfEachModeAndLevel) {
    // At 0.02 s a step the park time is (samples - 1) * 0.02, so 501 samples make 500 steps, or 10
    // s. The offers share one folder and run in order: 401 samples (8 s) are kept because they
    // beat the 10 s of the first row.
    struct Offer {
        GameModes mode;
        int level;
        bool parked;
        size_t samples;
        float id;
        bool kept;
    } offers[] = {
        {GameModes::beginner, 1, true, 501, 1, true},   // 10 s: the first park
        {GameModes::beginner, 1, true, 601, 2, false},  // 12 s: slower
        {GameModes::beginner, 1, false, 101, 3, false}, // failed
        {GameModes::beginner, 1, true, 401, 4, true},   // 8 s: faster
        {GameModes::expert, 1, true, 901, 5, true},     // another mode keeps its own
        {GameModes::beginner, 2, true, 951, 6, true},   // another level too
        {GameModes::beginner, 1, true, 0, 7, false},    // nothing taped
    };
    for (const Offer& o : offers)
        EXPECT_EQ(
            ghost_drive::Offer(folder.string(), o.mode, o.level, o.parked, Drive(o.samples, o.id), 0.02f),
            o.kept)
            << "offer " << o.id;
    // What must be on disk after all the offers: the last one kept for each mode and level, known
    // by its id.
    struct Kept {
        GameModes mode;
        int level;
        float parkTime;
        float id;
    } kept[] = {{GameModes::beginner, 1, 8.0f, 4},
                {GameModes::expert, 1, 18.0f, 5},
                {GameModes::beginner, 2, 19.0f, 6}};
    for (const Kept& k : kept) {
        const std::optional<GhostDrive> drive = ghost_drive::Load(folder.string(), k.mode, k.level);
        // An assert, since the lines below dereference the optional.
        ASSERT_TRUE(drive) << ModeName(k.mode) << " " << k.level;
        EXPECT_NEAR(drive->parkTime, k.parkTime, 1e-4f);
        // Rounding is needed because 0.02 has no exact float form and the quotient may land just
        // below a whole number. For 8 s it gives 400 steps, hence 401 samples.
        EXPECT_EQ(drive->samples.size(), static_cast<size_t>(std::lround(k.parkTime / 0.02f)) + 1);
        EXPECT_EQ(drive->samples.front().position.x, k.id);
        // the text form keeps every sample exactly, the sign of -0 included
        EXPECT_TRUE(std::signbit(drive->samples.front().rotation.y));
        // Comparing floats with == takes -0 for 0, which is why the sign has its own check above.
        EXPECT_EQ(drive->samples, Drive(drive->samples.size(), k.id));
    }
    EXPECT_FALSE(ghost_drive::Load(folder.string(), GameModes::timetrial, 1)); // none: no log line
    // The log has not been cleared since SetUp, so this covers the offers and loads above as well
    // as the missing file.
    EXPECT_FALSE(Log::Contains("Ghost: the best drive"));
    EXPECT_FALSE(ghost_drive::Offer("", GameModes::beginner, 3, true, Drive(5), 0.02f)); // no progress folder
}

TEST_F(GhostDriveTest, AnUnusableFileIsMovedAsideAndTheNextParkStartsAfresh) {
    // Valid JSON with a usable step and one sample, but Put stores it under level 1 while it says
    // level 4. The next two texts name the right level and break one other rule each.
    const std::string wrongLevel = R"({"mode": "beginner", "level": 4, "parkTime": 1.0, "step": 0.02,
        "samples": [{"position": {"x": 0, "y": 0, "z": 0}, "rotation": {"x": 0, "y": 0, "z": 0}}]})";
    const std::string noSamples =
        R"({"mode": "beginner", "level": 1, "parkTime": 1.0, "step": 0.02, "samples": []})";
    const std::string badStep = R"({"mode": "beginner", "level": 1, "parkTime": 1.0, "step": 0,
        "samples": [{"position": {"x": 0, "y": 0, "z": 0}, "rotation": {"x": 0, "y": 0, "z": 0}}]})";
    struct Case {
        const char* what;
        std::string text;
        const char* logs;
    } cases[] = {
        {"cut short", R"({"mode": "beginner", "level": 1, "parkTime": 3.0, "samples": [)", "cannot be read"},
        {"not JSON", "\x01\x02 garbage", "cannot be read"},
        {"a missing member", R"({"mode": "beginner", "level": 1})", "cannot be read"},
        {"another level's drive", wrongLevel, "cannot be used: it holds a drive of beginner level 4"},
        {"no samples", noSamples, "cannot be used: it holds no samples"},
        {"no step", badStep, "cannot be used: its step"},
    };
    for (const Case& c : cases) {
        // Without this, a message left by the previous case could satisfy the checks below.
        Log::Clear();
        Put(GameModes::beginner, 1, c.text);
        EXPECT_FALSE(ghost_drive::Load(folder.string(), GameModes::beginner, 1)) << c.what;
        EXPECT_TRUE(Log::Contains(c.logs)) << c.what;
        EXPECT_TRUE(Log::Contains("moved aside")) << c.what;
        EXPECT_FALSE(fs::exists(File(GameModes::beginner, 1))) << c.what;
        const std::vector<fs::path> aside = Aside();
        ASSERT_EQ(aside.size(), 1u) << c.what;
        std::stringstream kept;
        kept << std::ifstream(aside[0]).rdbuf();
        EXPECT_EQ(kept.str(), c.text) << c.what; // nothing of it is lost
        // Clears the way for the next case, which again expects exactly one file set aside.
        fs::remove(aside[0]);
    }
    // with the damaged file gone, a park is kept again
    Put(GameModes::beginner, 1, "{");
    // No Load comes first here, so Offer itself has to get past the damaged file. The one file set
    // aside afterwards is that "{", and the Load below reads the new drive from its place.
    EXPECT_TRUE(ghost_drive::Offer(folder.string(), GameModes::beginner, 1, true, Drive(50), 0.02f));
    EXPECT_EQ(Aside().size(), 1u);
    EXPECT_TRUE(ghost_drive::Load(folder.string(), GameModes::beginner, 1));
}

} // namespace
