// recorddrives: records the AI car's drives. For each level of the AI race it measures the autopilot's
// best time to the finish line, chooses five slower paces (PaceSearch), and drives the level at each
// in recording mode, so that the game's own recorder merges every drive into the level's record;
// each level's record then moves into the output folder whole. Every drive is a child process of
// its own; levels run in parallel.
//
//   recorddrives --out DIR [--levels 1-20 | --levels 3,7] [--jobs N] [--assets DIR] [--verbose]
//                (--jobs defaults to the JOBS environment variable, else 2)
//   recorddrives --drive LEVEL --pace P [--record FOLDER] [--assets DIR] [--verbose]   (one drive)
#include "ai/DrivingRecord.h"
#include "core/GameModes.h"
#include "devtools/autopilot/Autopilot.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelLoadNotice.h"
#include "tools/recorddrives/PaceSearch.h"
#include "tools/runkit/ChildRuns.h"
#include "tools/runkit/FinishLineWatch.h"
#include "tools/runkit/HeadlessGame.h"
#include "tools/runkit/LevelList.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TextFile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr float kDriveLimit = 120.0f; // seconds of game time a drive may take before it counts as lost
constexpr int kCar = 0;               // the AI car is car 0, and so is the car it was recorded with
// Measured with levelcheck --race: the AI car replaying a drive meets the finish line 3 to 5 physics
// steps before the car that drove it did, so the band starts that much later (with room to spare).
constexpr float kAiLeadSeconds = 0.25f;
constexpr const char* kRecordFolder = "Resources/VechicleRecordingData/dev";

const char* kUsage =
    "usage: recorddrives --out DIR [--levels 1-20|3,7] [--jobs N] [--assets DIR] [--verbose]\n"
    "       recorddrives --drive LEVEL --pace P [--record FOLDER] [--assets DIR] [--verbose]\n";

std::string RecordName(int level) {
    return "Level_" + std::to_string(level) + ".json";
}

// One drive in this process: expert mode, car 0, the autopilot at `pace`; recording into the data
// folder `record` when it is given.
int DriveOne(int level, float pace, const std::string& assets, const std::string& record, bool verbose) {
    HeadlessGame game(record.empty() ? assets : record, verbose);
    Trial t;
    GamePlayManager* run =
        game.error().empty() ? game.Load(GameModes::expert, level, kCar, !record.empty()) : nullptr;
    FinishLineWatch* watch = run ? FinishLineWatch::Place(*run) : nullptr;
    GameObject* notice = GameObject::Find(LevelLoadNotice::kObjectName);
    if (!run) {
        t.failure = game.error();
    } else if (notice && notice->GetComponent<LevelLoadNotice>()) {
        t.failure = "the level's file is damaged: " + notice->GetComponent<LevelLoadNotice>()->reason;
    } else if (!watch) {
        t.failure = "the level has no finish line";
    } else {
        auto* pilot = GameObject::Create("autopilot")->AddComponent<Autopilot>();
        pilot->settings.tracker.pace = pace;
        const float limit = Time::time() + kDriveLimit;
        // Past the line the race is decided: the rest of the drive goes at full pace, so that a slow
        // drive to the line still parks within the recorder's cap.
        bool paced = pace < 1.0f;
        while (!pilot->done() && Time::time() < limit) {
            HeadlessGame::Frame();
            if (paced && watch->playerAt >= 0) {
                pilot->SetPace(1.0f);
                paced = false;
            }
        }
        const AutopilotReport& r = pilot->report;
        t.steps = watch->steps;
        t.lineSeconds = watch->playerAt >= 0 ? FinishLineWatch::Seconds(watch->playerAt) : 0.0f;
        if (!r.solved)
            t.failure = r.failed ? r.failure
                                 : "not parked in " + std::to_string(static_cast<int>(kDriveLimit)) + " s";
        else if (r.hurdleContacts > 0)
            t.failure = std::to_string(r.hurdleContacts) + " hurdle contact(s)";
        else if (watch->playerAt < 0)
            t.failure = "parked without crossing the finish line";
        t.ok = t.failure.empty();
    }
    std::printf("DRIVE ok=%d line=%.4f steps=%d failure=%s\n", t.ok ? 1 : 0, t.lineSeconds, t.steps,
                t.failure.c_str());
    std::fflush(stdout);
    return 0;
}

struct Tool {
    std::string self, assets;
    bool verbose = false;

    // A drive in a child process; its failure names the process's trouble when it printed no result.
    Trial Drive(int level, float pace, const std::string& record) const {
        char paceText[32];
        std::snprintf(paceText, sizeof paceText, "%.9g", pace);
        std::string command = ShellQuoted(self) + " --drive " + std::to_string(level) + " --pace " +
                              paceText + (record.empty() ? "" : " --record " + ShellQuoted(record)) +
                              (assets.empty() ? "" : " --assets " + ShellQuoted(assets)) +
                              (verbose ? " --verbose" : "");
        ChildOutput out = RunChild(command);
        Trial t;
        size_t at = out.text.rfind("DRIVE ");
        int ok = 0;
        char failure[256] = {};
        if (at == std::string::npos ||
            std::sscanf(out.text.c_str() + at, "DRIVE ok=%d line=%f steps=%d failure=%255[^\n]", &ok,
                        &t.lineSeconds, &t.steps, failure) < 3) {
            std::fprintf(stderr, "---- level %d pace %s\n%s", level, paceText, out.text.c_str());
            t.failure = "the drive's process printed no result (status " + std::to_string(out.status) + ")";
            return t;
        }
        if (verbose)
            std::fprintf(stderr, "---- level %d pace %s\n%s", level, paceText,
                         out.text.substr(0, at).c_str());
        t.ok = ok != 0;
        t.failure = failure;
        return t;
    }
};

struct LevelOutcome {
    int level = 0;
    float best = 0.0f;
    int bestSteps = 0;
    PaceChoice choice;
    std::vector<int> samples; // of each slot of the written record, as the recorder counted them
    std::string error;
    double wallSeconds = 0.0;
};

// A data folder for recording one level: the assets' level layouts and resources, with an empty
// record folder of its own so that the drives merge into a fresh record.
std::string ScratchFolder(const fs::path& out, int level, const std::string& assets, std::string* error) {
    fs::path scratch = out / "work" / ("Level_" + std::to_string(level));
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch / kRecordFolder, ec);
    const fs::path from = assets.empty() ? fs::path(DataFolder::DefaultPath()) : fs::absolute(assets);
    if (!ec) fs::create_directory_symlink(from / "levels", scratch / "levels", ec);
    for (const auto& entry : fs::directory_iterator(from / "Resources", ec))
        if (!ec && entry.is_regular_file())
            fs::create_symlink(entry.path(), scratch / "Resources" / entry.path().filename(), ec);
    if (ec) {
        *error = "cannot make the recording folder " + scratch.string() + ": " + ec.message();
        return "";
    }
    return scratch.string();
}

// What the recorder kept must be every drive, whole: five straight drives, shortest first, and no
// reverse drive. Each drive's sample count goes into `o`.
std::string CheckRecord(const fs::path& file, LevelOutcome& o) {
    std::string why;
    std::optional<std::string> text =
        TextFile::ReadOutsideDataFolder(file.string(), TextFile::kMaxBytes, &why);
    std::optional<VehicleDataRecord> record =
        text ? driving_record::Parse(std::move(*text), file.string(), &why) : std::nullopt;
    if (!record) return "the record the recorder wrote cannot be read: " + why;
    const auto& slots = record->data_body.straightModeData.recordDataArray;
    for (size_t i = 0; i < slots.size(); ++i) {
        const size_t samples = slots[i].record_array.size();
        if (i >= o.choice.drives.size()) {
            if (samples != 0) return "the record holds more drives than were recorded";
            continue;
        }
        // the recorder keeps its drives by length; the paces were chosen by their time to the line
        if (samples == 0) return "the recorder kept " + std::to_string(i) + " of the drives";
        o.samples.push_back(static_cast<int>(samples));
    }
    std::vector<int> expected;
    for (const ChosenDrive& d : o.choice.drives)
        expected.push_back(d.trial.steps);
    std::sort(expected.begin(), expected.end());
    for (size_t i = 0; i < expected.size(); ++i)
        if (std::abs(o.samples[i] - expected[i]) > 1)
            return "slot " + std::to_string(i) + " holds " + std::to_string(o.samples[i]) +
                   " samples, not the " + std::to_string(expected[i]) + " steps its drive took";
    for (const RecordableDataList& slot : record->data_body.reverseModeData.recordDataArray)
        if (!slot.record_array.empty()) return "the record holds a reverse drive";
    return "";
}

LevelOutcome RecordLevel(const Tool& tool, const fs::path& out, int level) {
    LevelOutcome o;
    o.level = level;
    auto began = std::chrono::steady_clock::now();
    // a record of an earlier generation must not pass for this one's if this one fails
    std::error_code stale;
    fs::remove(out / kRecordFolder / RecordName(level), stale);
    auto done = [&]() {
        o.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        return o;
    };
    Trial best = tool.Drive(level, 1.0f, "");
    if (!best.ok) {
        o.error = "the autopilot at full pace: " + best.failure;
        return done();
    }
    o.best = best.lineSeconds;
    o.bestSteps = best.steps;
    PaceBand band;
    band.leadSeconds = kAiLeadSeconds;
    o.choice = ChoosePaces(
        best.lineSeconds, [&](float pace) { return tool.Drive(level, pace, ""); }, band);
    if (!o.choice.error.empty()) {
        o.error = o.choice.error;
        return done();
    }
    std::string scratch = ScratchFolder(out, level, tool.assets, &o.error);
    if (scratch.empty()) return done();
    for (ChosenDrive& d : o.choice.drives) {
        Trial recorded = tool.Drive(level, d.pace, scratch);
        // the same binary drives the same way: a recording that differs from its try is a fault
        if (!recorded.ok || recorded.steps != d.trial.steps || recorded.lineSeconds != d.trial.lineSeconds) {
            char why[200];
            std::snprintf(why, sizeof why,
                          "the recorded drive at pace %.3f differs from its try (%d vs %d steps)%s%s", d.pace,
                          recorded.steps, d.trial.steps, recorded.failure.empty() ? "" : ": ",
                          recorded.failure.c_str());
            o.error = why;
            return done();
        }
    }
    std::error_code ec;
    const fs::path written = fs::path(scratch) / kRecordFolder / RecordName(level);
    if (!fs::is_regular_file(written, ec)) {
        o.error = "the recorder wrote no record (" + written.string() + ")";
        return done();
    }
    if (std::string why = CheckRecord(written, o); !why.empty()) {
        o.error = why;
        return done();
    }
    fs::create_directories(out / kRecordFolder, ec);
    fs::rename(written, out / kRecordFolder / RecordName(level), ec);
    if (ec) {
        o.error = "cannot move the record into " + (out / kRecordFolder).string() + ": " + ec.message();
        return done();
    }
    fs::remove_all(scratch, ec);
    return done();
}

std::string TableRow(const LevelOutcome& o) {
    char buf[512];
    if (o.choice.drives.empty()) {
        std::snprintf(buf, sizeof buf, "%5d  FAILED: %s", o.level, o.error.c_str());
        return buf;
    }
    int n = std::snprintf(buf, sizeof buf, "%5d  %9.2f  %5d  %5.2f  %6d ", o.level, o.best, o.bestSteps,
                          o.choice.top, o.choice.trials);
    std::string row(buf, static_cast<size_t>(n));
    for (const ChosenDrive& d : o.choice.drives) {
        std::snprintf(buf, sizeof buf, " | %.3f %6.2f %4.2fx %4d", d.pace, d.trial.lineSeconds, d.ratio,
                      d.trial.steps);
        row += buf;
    }
    return o.error.empty() ? row : row + "  FAILED: " + o.error;
}

const char* kTableHeader =
    "level  best line  steps    top  tries  | per drive: pace, line (s), ratio, samples";

int JobsFromEnvironment() {
    const char* jobs = std::getenv("JOBS");
    std::optional<int> n = jobs ? ParseWhole(jobs) : std::nullopt;
    // a bare build on a shared machine keeps to two drives at once; `make` passes its JOBS
    return n && *n >= 1 ? *n : 2;
}
} // namespace

int main(int argc, char** argv) {
    Tool tool;
    tool.self = SelfPath(argv[0]);
    std::string out, record;
    std::vector<int> levels;
    for (int l = 1; l <= 20; ++l)
        levels.push_back(l);
    int jobs = JobsFromEnvironment(), drive = 0;
    float pace = 1.0f;
    auto usage = [](const std::string& why) {
        std::fprintf(stderr, "recorddrives: %s\n%s", why.c_str(), kUsage);
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--out") {
            if ((out = next()).empty()) return usage("--out takes a folder");
        } else if (a == "--levels") {
            auto parsed = ParseLevelList(next());
            if (!parsed) return usage("--levels takes levels from 1 up, such as 1-20 or 3,7");
            levels = *parsed;
        } else if (a == "--jobs") {
            auto n = ParseWhole(next());
            if (!n || *n < 1) return usage("--jobs takes a number from 1 up");
            jobs = *n;
        } else if (a == "--assets") {
            if ((tool.assets = next()).empty()) return usage("--assets takes a folder");
        } else if (a == "--drive") {
            auto n = ParseWhole(next());
            if (!n || *n < 1) return usage("--drive takes a level from 1 up");
            drive = *n;
        } else if (a == "--pace") {
            std::string p = next();
            char* end = nullptr;
            pace = std::strtof(p.c_str(), &end);
            if (p.empty() || *end || !(pace >= TrackerSettings::kMinPace && pace <= 1.0f))
                return usage("--pace takes a number from " + std::to_string(TrackerSettings::kMinPace) +
                             " to 1");
        } else if (a == "--record") {
            if ((record = next()).empty()) return usage("--record takes a folder");
        } else if (a == "--verbose") {
            tool.verbose = true;
        } else if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            return usage("unknown option '" + a + "'");
        }
    }
    if (drive > 0) return DriveOne(drive, pace, tool.assets, record, tool.verbose);
    if (out.empty()) return usage("--out names the folder that receives the records");

    const fs::path outFolder = fs::absolute(out);
    auto began = std::chrono::steady_clock::now();
    std::vector<LevelOutcome> outcomes(levels.size());
    std::atomic<size_t> nextLevel{0};
    std::mutex printing;
    std::printf("recorddrives: %zu level(s) on %d job(s) into %s\n%s\n", levels.size(), jobs,
                outFolder.string().c_str(), kTableHeader);
    std::fflush(stdout);
    std::vector<std::thread> workers;
    for (int w = 0; w < std::min<int>(jobs, static_cast<int>(levels.size())); ++w)
        workers.emplace_back([&] {
            for (size_t i; (i = nextLevel++) < levels.size();) {
                outcomes[i] = RecordLevel(tool, outFolder, levels[i]);
                std::lock_guard<std::mutex> lock(printing);
                std::printf("%s\n", TableRow(outcomes[i]).c_str());
                std::fflush(stdout);
            }
        });
    for (std::thread& t : workers)
        t.join();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::error_code ec;
    fs::remove(outFolder / "work", ec); // only when empty: a failed level leaves its folder to look into

    // The table again, in level order, beside the records for whoever reads them later.
    std::ofstream summary(outFolder / "summary.txt");
    summary << kTableHeader << "\n";
    int failed = 0;
    uintmax_t bytes = 0;
    for (const LevelOutcome& o : outcomes) {
        summary << TableRow(o) << "\n";
        if (!o.error.empty()) {
            ++failed;
            std::printf("FAILED level %d: %s\n", o.level, o.error.c_str());
        }
        std::error_code ec;
        uintmax_t size = fs::file_size(outFolder / kRecordFolder / RecordName(o.level), ec);
        if (!ec) bytes += size;
    }
    std::printf("recorddrives: %zu of %zu level(s) recorded, %.1f MB of records, %.1f s on %d job(s)\n",
                levels.size() - static_cast<size_t>(failed), levels.size(), static_cast<double>(bytes) / 1e6,
                wall, jobs);
    summary << "wall " << wall << " s on " << jobs << " job(s)\n";
    return failed == 0 ? 0 : 1;
}
