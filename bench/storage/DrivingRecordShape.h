// The driving record's shape at its largest: five parts of the car, a straight and a reverse set
// each, five drive slots per set, 2,500 samples per slot. The game's own record types live with the
// AI opponent; this copy only gives the benchmark something of the same size and nesting.
#pragma once

#include "platform/engine/Math.h"

#include <array>
#include <vector>

namespace bench {
struct RecordableData {
    Vector3 position{};
    Vector3 rotation{};
    template <class F> static void Describe(F& f) {
        f.Field("position", &RecordableData::position);
        f.Field("rotation", &RecordableData::rotation);
    }
    bool operator==(const RecordableData&) const = default;
};

struct RecordableDataList {
    std::vector<RecordableData> record_array;
    template <class F> static void Describe(F& f) {
        f.Field("record_array", &RecordableDataList::record_array);
    }
    bool operator==(const RecordableDataList&) const = default;
};

struct RecordableDataArray {
    std::array<RecordableDataList, 5> recordDataArray;
    template <class F> static void Describe(F& f) {
        f.Field("recordDataArray", &RecordableDataArray::recordDataArray);
    }
    bool operator==(const RecordableDataArray&) const = default;
};

struct DataRecord {
    RecordableDataArray straightModeData;
    RecordableDataArray reverseModeData;
    template <class F> static void Describe(F& f) {
        f.Field("straightModeData", &DataRecord::straightModeData);
        f.Field("reverseModeData", &DataRecord::reverseModeData);
    }
    bool operator==(const DataRecord&) const = default;
};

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
} // namespace bench
