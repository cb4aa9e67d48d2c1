// A level's driving record: for the car body and each of its four wheels, a straight and a reverse
// set of five drive slots, each slot one drive's samples (one per physics step). The members and
// their order are the text form of the record files, so they must not be renamed or reordered.
#pragma once

#include "platform/engine/Math.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One sample: the pose of the body in the world, or of a wheel's model relative to its parent.
struct RecordableData {
    Vector3 position{0.0f}; // metres
    Vector3 rotation{0.0f}; // Euler angles, degrees
    template <class F> static void Describe(F& f) {
        f.Field("position", &RecordableData::position);
        f.Field("rotation", &RecordableData::rotation);
    }
    bool operator==(const RecordableData&) const = default;
};

// One drive of one part of the car, in time order.
struct RecordableDataList {
    std::vector<RecordableData> record_array;
    template <class F> static void Describe(F& f) {
        f.Field("record_array", &RecordableDataList::record_array);
    }
    bool operator==(const RecordableDataList&) const = default;
};

// One drive set of one part: five slots, shortest drive first; unused slots are empty.
struct RecordableDataArray {
    static constexpr size_t kSlots = 5;
    std::array<RecordableDataList, kSlots> recordDataArray;
    template <class F> static void Describe(F& f) {
        f.Field("recordDataArray", &RecordableDataArray::recordDataArray);
    }
    bool operator==(const RecordableDataArray&) const = default;
};

// One part of the car: drives recorded in reverse expert mode apart from all others.
struct DataRecord {
    RecordableDataArray straightModeData;
    RecordableDataArray reverseModeData;
    template <class F> static void Describe(F& f) {
        f.Field("straightModeData", &DataRecord::straightModeData);
        f.Field("reverseModeData", &DataRecord::reverseModeData);
    }
    bool operator==(const DataRecord&) const = default;
};

// The whole record of one level; a default one is the empty record.
struct VehicleDataRecord {
    DataRecord data_body;
    DataRecord data_wheelFL;
    DataRecord data_wheelFR;
    DataRecord data_wheelRL;
    DataRecord data_wheelRR;
    template <class F> static void Describe(F& f) {
        f.Field("data_body", &VehicleDataRecord::data_body);
        f.Field("data_wheelFL", &VehicleDataRecord::data_wheelFL);
        f.Field("data_wheelFR", &VehicleDataRecord::data_wheelFR);
        f.Field("data_wheelRL", &VehicleDataRecord::data_wheelRL);
        f.Field("data_wheelRR", &VehicleDataRecord::data_wheelRR);
    }
    bool operator==(const VehicleDataRecord&) const = default;
};

namespace driving_record {

// The longest drive a slot may hold, in samples (50 s at the 0.02 s physics step).
constexpr size_t kMaxSamples = 2500;

// The part of the car an entry of Parts() is, in the order body, FL, FR, RL, RR.
std::array<DataRecord*, 5> Parts(VehicleDataRecord& record);
std::array<const DataRecord*, 5> Parts(const VehicleDataRecord& record);

// Why `record` cannot be a stored record, or nullopt: the five lists of a slot must have equal
// lengths and none may hold more than kMaxSamples samples.
std::optional<std::string> Problem(const VehicleDataRecord& record);

// Reads a record from `text`, checking the text form (all members, five slots per set) and Problem.
// On failure `why` (when given) gets a message naming `source`, and nullopt comes back.
std::optional<VehicleDataRecord> Parse(std::string text, std::string_view source, std::string* why = nullptr);

// The indented text form of `record`; nullopt (with `why`) when a value has no JSON form (NaN).
std::optional<std::string> Text(const VehicleDataRecord& record, std::string* why = nullptr);

// The slot that a new drive of `samples` samples takes in `set`: after every kept drive no longer
// than it and before every longer one. Nullopt when all five slots are full and none is longer.
std::optional<size_t> ChooseSlot(const RecordableDataArray& set, size_t samples);

// Puts a copy of `drive` into slot `index` of `set`, each later slot taking the drive before it (the
// last one falls out). An index past the last slot changes nothing.
void InsertAt(RecordableDataArray& set, size_t index, const std::vector<RecordableData>& drive);

// The resource the AI car reads for `level` ("VechicleRecordingData/dev/Level_3") and the file,
// relative to the data folder, that the recorder writes ("Resources/VechicleRecordingData/dev/Level_3.json").
std::string ResourceName(int level);
std::string FilePath(int level);

} // namespace driving_record
