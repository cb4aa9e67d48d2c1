// The best drive of one mode and level, kept for the ghost car: the body's poses from the level's
// start to the park, one per physics step. "Best" means the shortest park time; a drive only
// replaces the kept one when it parked correctly and is strictly faster. Each drive is a file of its
// own below the progress folder, "ghosts/<mode>_<level>.json", written whole or not at all.
#pragma once

#include "ai/DrivingRecord.h"
#include "core/GameModes.h"

#include <optional>
#include <string>
#include <vector>

struct GhostDrive {
    std::string mode; // ModeName of the mode
    int level = 0;
    float parkTime = 0.0f;               // seconds from the first sample to the park
    float step = 0.02f;                  // seconds between samples
    std::vector<RecordableData> samples; // the body's world pose, position and Euler angles
    template <class F> static void Describe(F& f) {
        f.Field("mode", &GhostDrive::mode);
        f.Field("level", &GhostDrive::level);
        f.Field("parkTime", &GhostDrive::parkTime);
        f.Field("step", &GhostDrive::step);
        f.Field("samples", &GhostDrive::samples);
    }
};

namespace ghost_drive {

// The longest drive kept: 5 minutes of samples.
constexpr size_t kMaxSamples = 15000;

// "ghosts/beginner_3.json", relative to the progress folder.
std::string FileName(GameModes mode, int level);

// Whether a finished run's drive takes the place of `kept`: only a correct park, and only when
// nothing is kept or it is strictly faster.
bool Replaces(const std::optional<GhostDrive>& kept, bool parked, float parkTime);

// Why `drive` cannot be the kept drive of `mode` and `level`, or nullopt.
std::optional<std::string> Problem(const GhostDrive& drive, GameModes mode, int level);

// The kept drive in `folder`, or nullopt: silently when there is none; with a log line when the
// file cannot be read or does not hold a drive of this mode and level, which is then renamed to
// "<name>.unreadable-<date>-<time>" (so the next park starts afresh and nothing is lost).
std::optional<GhostDrive> Load(const std::string& folder, GameModes mode, int level);

// Writes `drive` as the kept drive (making the ghosts folder when needed); false with a log line.
bool Save(const std::string& folder, const GhostDrive& drive);

// A finished drive offered as the new best: kept when Replaces says so. True when written.
bool Offer(const std::string& folder, GameModes mode, int level, bool parked,
           const std::vector<RecordableData>& samples, float step);

} // namespace ghost_drive
