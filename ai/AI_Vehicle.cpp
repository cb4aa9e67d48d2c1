// Loading the level's record, drawing a drive with the game's one random generator, and the replay.
#include "ai/AI_Vehicle.h"

#include "vehicle/RunLink.h"

#include "platform/engine/BrowserPage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/TextMesh.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TextFile.h"

#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <system_error>
#include <utility>

// Replays a recorded drive by copying stored poses onto the car, one sample per physics step.
// PrefetchRecord can read a level's file early and leave the parse running in a single static
// place. SetPropertiesOfAIVehicle then loads the record through GetDataFromJson, which takes that
// prefetch if it still matches the file and reads the file itself otherwise. It picks a slot, and
// from there FixedUpdate moves currentIndex forward until driveLength is reached. The set-up has
// to run before the replay, since an empty record gives a length of 0 and the car is not moved.
PARKYARD_REGISTER(AI_Vehicle);

namespace {
// A record read from its file, or why it cannot be used.
struct LoadedRecord {
    // Empty when the file could not be read or its text was refused; `why` then holds the reason
    // that GetDataFromJson logs.
    std::optional<VehicleDataRecord> record;
    std::string why;
};

// The file is read here, on the main thread (a failed read logs), and only the parse may go elsewhere:
// it touches nothing but its own text.
std::future<LoadedRecord> StartLoading(const std::string& file, std::launch where) {
    std::string why;
    // the file may lie in the resources' second folder (the build's generated records), outside the data
    // folder
    std::optional<std::string> text = TextFile::ReadOutsideDataFolder(file, TextFile::kMaxBytes, &why);
    // A failed read still yields a valid future, so the caller has one path for success and
    // failure: get() and then a look at `record`. Deferred, because handing back a message needs
    // no thread.
    if (!text) return std::async(std::launch::deferred, [why] { return LoadedRecord{std::nullopt, why}; });
    // The closure owns the text and its own copy of the file name, since the caller's string may
    // be gone by the time a worker parses. It is mutable so that the text can be moved into Parse
    // instead of copied.
    auto parse = [text = std::move(*text), file]() mutable {
        LoadedRecord loaded;
        loaded.record = driving_record::Parse(std::move(text), file, &loaded.why);
        return loaded;
    };
    try {
        return std::async(where, std::move(parse));
    } catch (const std::system_error&) { // no thread to be had: the set-up parses it
        return std::async(std::launch::deferred, std::move(parse));
    }
}

// What a file looked like when it was read: a prefetch is stale once its size or time has changed.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    bool operator==(const FileStamp&) const = default;
};

// The error_code overloads turn a file that has vanished or cannot be queried into nullopt instead
// of an exception.
std::optional<FileStamp> StampOf(const std::string& file) {
    std::error_code error;
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    stamp.time = std::filesystem::last_write_time(file, error);
    if (error) return std::nullopt;
    return stamp;
}

// The default state, level -1 with an invalid future, means that nothing is prefetched.
struct PrefetchedRecord {
    int level = -1;
    std::string file;
    std::optional<FileStamp> stamp; // taken before the file was read
    std::future<LoadedRecord> loaded;
};

// Created at first use and shared by PrefetchRecord and GetDataFromJson. It needs no lock as long
// as both run on the main thread: a worker touches the future's shared state, not this object.
PrefetchedRecord& Prefetched() {
    static PrefetchedRecord prefetched;
    return prefetched;
}
} // namespace

void AI_Vehicle::PrefetchRecord(int level) {
    PrefetchedRecord& p = Prefetched();
    if (p.loaded.valid()) p.loaded.wait();
    p = PrefetchedRecord{};
    // no file: the set-up says so
    if (std::optional<std::string> file = Resources::FindFile(driving_record::ResourceName(level))) {
        // Taken before the read on purpose: if the file is rewritten between the two steps, the
        // older stamp no longer matches at set-up and the file is read again. The other order
        // could pair old text with a new stamp.
        std::optional<FileStamp> stamp = StampOf(*file);
        // Without threads the file is still read here, but its parse waits until GetDataFromJson
        // calls get().
        p = {level, *file, stamp,
             StartLoading(*file, BrowserPage::kThreads ? std::launch::async : std::launch::deferred)};
    }
}

void AI_Vehicle::Describe(TypeBuilder<AI_Vehicle>& t) {
    t.Field("isStraightMode", &AI_Vehicle::isStraightMode);
    t.Field("currentIndex", &AI_Vehicle::currentIndex);
    t.Field("currentAI_number", &AI_Vehicle::currentAI_number);
    t.Field("availableRecords", &AI_Vehicle::availableRecords);
    t.Property("driveLength", [](const AI_Vehicle& v) { return Value(v.driveLength()); });
    t.Op("SetPropertiesOfAIVehicle", &AI_Vehicle::SetPropertiesOfAIVehicle);
    t.Op("SetNameTagOnVehicle", &AI_Vehicle::SetNameTagOnVehicle);
    t.Op("SetNameTagShown", &AI_Vehicle::SetNameTagShown);
}

void AI_Vehicle::SetPropertiesOfAIVehicle(bool is_straightMode) {
    currentIndex = 0;
    isStraightMode = is_straightMode;
    availableRecords = 0;
    const RunLink* run = RunLink::Current();
    if (!run) Log::Warning("AI_Vehicle: no run; the record of level 0 is replayed");
    // The load comes before the count and the draw, because both look at the slots of the new
    // dataRecord.
    GetDataFromJson(run ? run->RunLevel() : 0);
    for (const RecordableDataList& slot : dataRecord.data_body.straightModeData.recordDataArray)
        if (!slot.record_array.empty()) ++availableRecords;
    // The count doubles as the range of the draw, which relies on filled slots standing first, as
    // ChooseSlot and InsertAt leave them. With slots 0 and 2 filled the count would be 2, and
    // empty slot 1 would lie in the range. At a count of 0 nothing is drawn and slot 0 is taken.
    currentAI_number = availableRecords > 0 ? Random::Range(0, availableRecords) : 0;
}

void AI_Vehicle::GetDataFromJson(int currentLevel) {
    // Cleared first, so that each early return below leaves the empty record and not the previous
    // level's drives.
    dataRecord = VehicleDataRecord{};
    // Moves the prefetch out of the shared place, so it serves one set-up at most. If it does not
    // match, its future is dropped when this method returns, which waits for a parse still running
    // on a worker.
    PrefetchedRecord prefetched = std::exchange(Prefetched(), PrefetchedRecord{});
    const std::string name = driving_record::ResourceName(currentLevel);
    const std::optional<std::string> file = Resources::FindFile(name);
    if (!file) {
        Log::Warning("AI_Vehicle: no driving record \"" + name + "\"; the AI car stands still");
        return;
    }
    // The prefetch counts only for the same level, the same resolved path and an unchanged stamp.
    // The separate test of `prefetched.stamp` is needed because two empty optionals compare equal:
    // a file whose stamp failed both times would otherwise pass as unchanged.
    std::future<LoadedRecord> loading = prefetched.loaded.valid() && prefetched.level == currentLevel &&
                                                prefetched.file == *file && prefetched.stamp &&
                                                prefetched.stamp == StampOf(*file)
                                            ? std::move(prefetched.loaded)
                                            : StartLoading(*file, std::launch::deferred);
    // Waits for the worker's parse, or runs a deferred one right here on the calling thread.
    LoadedRecord loaded = loading.get();
    if (!loaded.record) {
        Log::Warning("AI_Vehicle: the driving record \"" + name + "\" cannot be used (" + loaded.why +
                     "); the AI car stands still");
        return;
    }
    dataRecord = std::move(*loaded.record);
}

int AI_Vehicle::driveLength() const {
    // currentAI_number is a public field, so a number outside the five slots reads as a drive of
    // length 0 instead of indexing past the array.
    if (currentAI_number < 0 || currentAI_number >= static_cast<int>(RecordableDataArray::kSlots)) return 0;
    return static_cast<int>(
        Set(dataRecord.data_body).recordDataArray[static_cast<size_t>(currentAI_number)].record_array.size());
}

void AI_Vehicle::FixedUpdate() {
    // This one test covers the wheels as well, because Problem has refused records whose wheel
    // lists differ in length from the body's. A drive of 1200 samples applies indices 0 to 1199;
    // at 1200 the method returns and the last pose stays.
    if (currentIndex < 0 || currentIndex >= driveLength()) return;
    const size_t slot = static_cast<size_t>(currentAI_number), i = static_cast<size_t>(currentIndex);
    const RecordableData& body = Set(dataRecord.data_body).recordDataArray[slot].record_array[i];
    transform()->SetPosition(body.position);
    transform()->SetEulerAngles(body.rotation);
    const DataRecord* wheels[4] = {&dataRecord.data_wheelFL, &dataRecord.data_wheelFR,
                                   &dataRecord.data_wheelRL, &dataRecord.data_wheelRR};
    // Wheels take just the rotation, relative to their parent. Their recorded positions are not
    // applied, so the models keep their place on the body. An unset wheel is skipped.
    for (size_t k = 0; k < 4; ++k)
        if (allWheels[k])
            allWheels[k]->transform()->SetLocalEulerAngles(
                Set(*wheels[k]).recordDataArray[slot].record_array[i].rotation);
    ++currentIndex;
}

void AI_Vehicle::SetNameTagOnVehicle(const std::string& name) {
    // Shadow and front text change together, or the old name would show behind the new one.
    for (TextMesh* t : {tag_tm_bg, tag_tm})
        if (t) t->text = name;
}

void AI_Vehicle::SetNameTagShown(bool shown) {
    if (playerTagForMultiplayer) playerTagForMultiplayer->SetActive(shown);
}
