// Checking, reading and writing driving records.
#include "ai/DrivingRecord.h"

#include "platform/storage/JsonReader.h"
#include "platform/storage/JsonWriter.h"

namespace driving_record {

// Checks records, turns them to and from JSON and decides where a new drive goes. Parse returns a
// record only after Problem has passed it, so code that replays or merges a parsed record can
// index all five parts alike. ChooseSlot and InsertAt work as a pair on one set: the first finds
// the slot that keeps drives ordered by length, the second makes room there. Parts gives the loops
// a fixed order to rely on.
std::array<DataRecord*, 5> Parts(VehicleDataRecord& r) {
    return {&r.data_body, &r.data_wheelFL, &r.data_wheelFR, &r.data_wheelRL, &r.data_wheelRR};
}
std::array<const DataRecord*, 5> Parts(const VehicleDataRecord& r) {
    return {&r.data_body, &r.data_wheelFL, &r.data_wheelFR, &r.data_wheelRL, &r.data_wheelRR};
}

std::optional<std::string> Problem(const VehicleDataRecord& record) {
    static const char* const kPartNames[5] = {"data_body", "data_wheelFL", "data_wheelFR", "data_wheelRL",
                                              "data_wheelRR"};
    const auto parts = Parts(record);
    for (bool straight : {true, false}) {
        const char* setName = straight ? "straightModeData" : "reverseModeData";
        for (size_t slot = 0; slot < RecordableDataArray::kSlots; ++slot) {
            auto list = [&](size_t part) -> const std::vector<RecordableData>& {
                const DataRecord& p = *parts[part];
                return (straight ? p.straightModeData : p.reverseModeData).recordDataArray[slot].record_array;
            };
            // The body's length is the yardstick: capping it is enough, as the four wheels must
            // then equal it.
            const size_t length = list(0).size();
            if (length > kMaxSamples)
                return std::string(setName) + " slot " + std::to_string(slot) + " holds " +
                       std::to_string(length) + " samples, more than " + std::to_string(kMaxSamples);
            for (size_t part = 1; part < parts.size(); ++part)
                if (list(part).size() != length)
                    return std::string(setName) + " slot " + std::to_string(slot) + ": " + kPartNames[part] +
                           " holds " + std::to_string(list(part).size()) + " samples, data_body " +
                           std::to_string(length);
        }
    }
    return std::nullopt;
}

std::optional<VehicleDataRecord> Parse(std::string text, std::string_view source, std::string* why) {
    VehicleDataRecord record;
    if (std::optional<JsonError> error = JsonReader(std::move(text), std::string(source)).Read(record)) {
        if (why) *why = error->message;
        return std::nullopt;
    }
    if (std::optional<std::string> problem = Problem(record)) {
        if (why) *why = std::string(source) + ": " + *problem;
        return std::nullopt;
    }
    return record;
}

std::optional<std::string> Text(const VehicleDataRecord& record, std::string* why) {
    JsonWriter writer;
    writer.Write(record);
    if (writer.error()) {
        if (why) *why = *writer.error();
        return std::nullopt;
    }
    return writer.TakeText();
}

std::optional<size_t> ChooseSlot(const RecordableDataArray& set, size_t samples) {
    // Scans from the back for the last stored drive that the new one does not beat. With 300 and
    // 400 stored, 350 skips three empty slots, fails against 400, reaches 300 in slot 0 and gets
    // slot 1; a tie goes behind the older drive.
    for (size_t s = RecordableDataArray::kSlots; s-- > 0;) {
        const size_t stored = set.recordDataArray[s].record_array.size();
        if (stored > 0 && samples >= stored) {
            // That drive sits in the last slot, so there is no place behind it.
            if (s + 1 == RecordableDataArray::kSlots) return std::nullopt;
            return s + 1;
        }
    }
    return 0;
}

void InsertAt(RecordableDataArray& set, size_t index, const std::vector<RecordableData>& drive) {
    if (index >= RecordableDataArray::kSlots) return;
    // Runs from the back so that each list is moved on before its slot is overwritten.
    for (size_t i = RecordableDataArray::kSlots - 1; i > index; --i)
        set.recordDataArray[i] = std::move(set.recordDataArray[i - 1]);
    set.recordDataArray[index].record_array = drive;
}

std::string ResourceName(int level) {
    return "VechicleRecordingData/dev/Level_" + std::to_string(level);
}

// Built from ResourceName, so the recorder's path and the AI car's resource stay in step.
std::string FilePath(int level) {
    return "Resources/" + ResourceName(level) + ".json";
}

} // namespace driving_record
