// Reading, checking and writing the kept best drives.
#include "ai/GhostDrive.h"

#include "platform/engine/Log.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/JsonWriter.h"
#include "platform/storage/TextFile.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace ghost_drive {

namespace {
// Keeps one best drive per mode and level as a JSON file and decides when a new one takes its
// place. Offer is the way in for a finished run: it works out the park time, gets the kept drive
// through Load, asks Replaces and writes through Save. Load passes on just those drives that
// Problem accepts, and has MoveAside rename a file it cannot use. That file then counts as no
// drive, so the next correct park can fill the place.
constexpr size_t kMaxFileBytes = size_t{16} << 20;

std::string Full(const std::string& folder, GameModes mode, int level) {
    return folder + "/" + FileName(mode, level);
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The format yields 15 characters and a terminator, which fits the 32 bytes.
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// The stamp counts whole seconds, so two files set aside within one second would share a name. The
// counter tells them apart: the first has no suffix, the next ends in "-1".
void MoveAside(const std::string& path, const std::string& why) {
    std::error_code error;
    const std::string stamp = Stamp();
    for (int n = 0; n < 1000; ++n) {
        const std::string aside = path + ".unreadable-" + stamp + (n ? "-" + std::to_string(n) : "");
        // An existing name is skipped, because a rename on POSIX would replace that file and lose
        // what was kept.
        if (fs::exists(aside, error)) continue;
        fs::rename(path, aside, error);
        // A failed rename ends the tries, and its error goes into the message below.
        if (error) break;
        Log::Warning("Ghost: " + why + "; the file is moved aside to " + aside +
                     " and this run has no ghost");
        return;
    }
    Log::Error("Ghost: " + why + "; the file cannot be moved aside (" + error.message() +
               "); this run has no ghost");
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

std::string FileName(GameModes mode, int level) {
    return "ghosts/" + ModeName(mode) + "_" + std::to_string(level) + ".json";
}

bool Replaces(const std::optional<GhostDrive>& kept, bool parked, float parkTime) {
    // Tested before `kept`, since with nothing kept a time that is not a number would otherwise be
    // accepted.
    if (!parked || !std::isfinite(parkTime) || parkTime < 0.0f) return false;
    // A tie keeps the old drive: against a kept 12.40 s, 12.38 s replaces it and 12.40 s does not.
    return !kept || parkTime < kept->parkTime;
}

std::optional<std::string> Problem(const GhostDrive& drive, GameModes mode, int level) {
    // The file carries its own mode and level, so a file copied under another level's name is
    // refused.
    if (drive.mode != ModeName(mode) || drive.level != level)
        return "it holds a drive of " + drive.mode + " level " + std::to_string(drive.level) + ", not of " +
               ModeName(mode) + " level " + std::to_string(level);
    if (drive.samples.empty()) return std::string("it holds no samples");
    if (drive.samples.size() > kMaxSamples)
        return "it holds " + std::to_string(drive.samples.size()) + " samples, more than " +
               std::to_string(kMaxSamples);
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too; isfinite then catches infinity.
    if (!(drive.step > 0.0f) || !std::isfinite(drive.step))
        return std::string("its step is not a positive time");
    if (!std::isfinite(drive.parkTime) || drive.parkTime < 0.0f)
        return std::string("its park time is not a time");
    for (const RecordableData& s : drive.samples)
        if (!Finite(s.position) || !Finite(s.rotation)) return std::string("a sample is not a number");
    return std::nullopt;
}

std::optional<GhostDrive> Load(const std::string& folder, GameModes mode, int level) {
    // An empty folder stands for no progress folder; joined as it is, it would give a path
    // starting at the root.
    if (folder.empty()) return std::nullopt;
    const std::string path = Full(folder, mode, level);
    std::error_code error;
    if (!fs::exists(path, error)) return std::nullopt;
    std::string why;
    // The cap is 16 << 20 = 16777216 bytes, which leaves more than 1100 bytes of text for each of
    // 15000 samples.
    std::optional<std::string> text = TextFile::ReadOutsideDataFolder(path, kMaxFileBytes, &why);
    if (!text) {
        MoveAside(path, "the best drive " + path + " cannot be read (" + why + ")");
        return std::nullopt;
    }
    GhostDrive drive;
    if (std::optional<JsonError> bad = JsonReader(std::move(*text), path).Read(drive)) {
        MoveAside(path, "the best drive cannot be read: " + bad->message);
        return std::nullopt;
    }
    if (std::optional<std::string> problem = Problem(drive, mode, level)) {
        MoveAside(path, "the best drive " + path + " cannot be used: " + *problem);
        return std::nullopt;
    }
    return drive;
}

bool Save(const std::string& folder, const GhostDrive& drive) {
    if (folder.empty()) {
        Log::Warning("Ghost: no progress folder; the best drive is not kept");
        return false;
    }
    std::error_code error;
    const fs::path ghosts = fs::path(folder) / "ghosts";
    if (!fs::is_directory(ghosts, error)) {
        fs::create_directories(ghosts, error);
        // The error code decides, not the return value, which is also false when the folder
        // already exists.
        if (error) {
            Log::Error("Ghost: cannot make " + ghosts.string() + " (" + error.message() +
                       "); the best drive is not kept");
            return false;
        }
    }
    JsonWriter writer;
    writer.Write(drive);
    // A value without a JSON form, such as NaN, ends here before the file is touched, so the kept
    // drive survives.
    if (writer.error()) {
        Log::Error("Ghost: the best drive has no text form (" + *writer.error() + "); it is not kept");
        return false;
    }
    // Must give the same name as FileName, where Load looks. The two agree as long as drive.mode
    // holds ModeName of the mode, as Offer sets it.
    const std::string path = (ghosts / (drive.mode + "_" + std::to_string(drive.level) + ".json")).string();
    return TextFile::WriteOutsideDataFolder(path, writer.TakeText());
}

bool Offer(const std::string& folder, GameModes mode, int level, bool parked,
           const std::vector<RecordableData>& samples, float step) {
    // The empty case has to leave here: size() is unsigned, and the subtraction below would wrap
    // around at 0.
    if (!parked || samples.empty() || folder.empty()) return false;
    // Refused before saving because Problem holds the same limit and would reject the file at the
    // next Load.
    if (samples.size() > kMaxSamples) {
        Log::Info("Ghost: the drive is longer than " + std::to_string(kMaxSamples) +
                  " samples; it is not kept");
        return false;
    }
    // Time runs between samples, so there is one interval fewer than samples: 501 samples at 0.02
    // s make 10 s.
    const float parkTime = static_cast<float>(samples.size() - 1) * step;
    // Read from the file again for the comparison. An unusable file is moved aside by this call
    // and leaves `kept` empty, so the new drive wins.
    const std::optional<GhostDrive> kept = Load(folder, mode, level);
    if (!Replaces(kept, parked, parkTime)) return false;
    GhostDrive drive;
    drive.mode = ModeName(mode);
    drive.level = level;
    drive.parkTime = parkTime;
    drive.step = step;
    drive.samples = samples;
    if (!Save(folder, drive)) return false;
    Log::Info("Ghost: a new best drive of " + drive.mode + " level " + std::to_string(level) + ": " +
              std::to_string(parkTime) + " s");
    return true;
}

} // namespace ghost_drive
