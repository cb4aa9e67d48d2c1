// Checking, reading and writing driving records.
#include "ai/DrivingRecord.h"

#include "platform/engine/BrowserPage.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/JsonWriter.h"

#include <future>
#include <system_error>

namespace driving_record {

namespace {
// Turns record text into a VehicleDataRecord and back, and keeps a set's slots ordered by length.
// Parse first tries ReadPartsTogether, which cuts the text with SplitParts and reads the five
// parts at the same time; if that yields nothing, it reads the whole text in one go. Both routes
// end in Problem, whose equal-length rule lets the replay use one index for body and wheels.
// ChooseSlot and InsertAt are used as a pair to add a drive. These keys stand in the same order as
// the entries of Parts, and code here indexes both with the same number.
constexpr std::string_view kPartKeys[5] = {"data_body", "data_wheelFL", "data_wheelFR", "data_wheelRL",
                                           "data_wheelRR"};
} // namespace

// The order is relied on: entry 0 must be the body, which Problem measures the others against, and
// entry i must belong to kPartKeys[i].
std::array<DataRecord*, 5> Parts(VehicleDataRecord& r) {
    return {&r.data_body, &r.data_wheelFL, &r.data_wheelFR, &r.data_wheelRL, &r.data_wheelRR};
}
std::array<const DataRecord*, 5> Parts(const VehicleDataRecord& r) {
    return {&r.data_body, &r.data_wheelFL, &r.data_wheelFR, &r.data_wheelRL, &r.data_wheelRR};
}

std::optional<std::string> Problem(const VehicleDataRecord& record) {
    const auto parts = Parts(record);
    for (bool straight : {true, false}) {
        const char* setName = straight ? "straightModeData" : "reverseModeData";
        for (size_t slot = 0; slot < RecordableDataArray::kSlots; ++slot) {
            // The explicit return type keeps this a reference; without it the lambda would copy a
            // whole sample list at each call.
            auto list = [&](size_t part) -> const std::vector<RecordableData>& {
                const DataRecord& p = *parts[part];
                return (straight ? p.straightModeData : p.reverseModeData).recordDataArray[slot].record_array;
            };
            const size_t length = list(0).size();
            // Checking the body's length is enough for the limit, since the loop below demands the
            // same length of the wheels. A slot that is empty in all five parts passes with length
            // 0.
            if (length > kMaxSamples)
                return std::string(setName) + " slot " + std::to_string(slot) + " holds " +
                       std::to_string(length) + " samples, more than " + std::to_string(kMaxSamples);
            // With 1200 body samples and 1199 for the rear-left wheel in slot 2, the message reads
            // "straightModeData slot 2: data_wheelRL holds 1199 samples, data_body 1200".
            for (size_t part = 1; part < parts.size(); ++part)
                if (list(part).size() != length)
                    return std::string(setName) + " slot " + std::to_string(slot) + ": " +
                           std::string(kPartKeys[part]) + " holds " + std::to_string(list(part).size()) +
                           " samples, data_body " + std::to_string(length);
        }
    }
    return std::nullopt;
}

namespace {

// The five parts' texts of a record laid out as Text writes it, each part's key at the start of its own
// line indented once; nothing when the text is laid out otherwise.
std::optional<std::array<std::string_view, 5>> SplitParts(std::string_view text) {
    std::array<std::string_view, 5> parts;
    // This head is 19 characters long, so in a matching text the body's value starts at offset 19.
    std::string head = "{\n    \"" + std::string(kPartKeys[0]) + "\": ";
    if (!text.starts_with(head)) return std::nullopt;
    size_t from = head.size();
    for (size_t i = 1; i < parts.size(); ++i) {
        // The newline, exactly four spaces and the quote tie the match to the outermost level, as
        // members nested deeper are indented further. The search starts at `from`, so the keys
        // must also come in the order of kPartKeys.
        const std::string key = ",\n    \"" + std::string(kPartKeys[i]) + "\": ";
        const size_t at = text.find(key, from);
        if (at == std::string_view::npos) return std::nullopt;
        parts[i - 1] = text.substr(from, at - from);
        from = at + key.size();
    }
    std::string_view rest = text.substr(from);
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == ' '))
        rest.remove_suffix(1);
    if (!rest.ends_with("\n}")) return std::nullopt;
    // Drops the newline and the brace that close the whole record, leaving the last part's own
    // value.
    parts[4] = rest.substr(0, rest.size() - 2);
    return parts;
}

// A record as Text writes it, its five parts read side by side: a shipped record is megabytes of
// samples, read while the player waits for the race. Nothing when the layout differs or a part cannot
// be read; the reading of the whole text then says what is wrong.
std::optional<VehicleDataRecord> ReadPartsTogether(std::string_view text, std::string_view source) {
    std::optional<std::array<std::string_view, 5>> texts = SplitParts(text);
    if (!texts) return std::nullopt;
    VehicleDataRecord record;
    const std::array<DataRecord*, 5> parts = Parts(record);
    // Each call writes to a different DataRecord and reads its own copy of the text, so the tasks
    // need no lock. The lambda refers to locals of this function, which therefore have to outlive
    // the tasks.
    auto read = [&](size_t i) {
        return !JsonReader(std::string((*texts)[i]), std::string(source)).Read(*parts[i]).has_value();
    };
    std::array<std::future<bool>, 4> others;
    for (size_t i = 1; i < parts.size(); ++i) {
        try {
            others[i - 1] =
                std::async(BrowserPage::kThreads ? std::launch::async : std::launch::deferred, read, i);
        } catch (const std::system_error&) { // no thread to be had: read it here, after the first
            others[i - 1] = std::async(std::launch::deferred, read, i);
        }
    }
    // The body is read on this thread while the workers take the wheels.
    bool ok = read(0);
    for (std::future<bool>& other : others)
        ok = other.get() && ok;
    if (!ok) return std::nullopt;
    return record;
}
} // namespace

std::optional<VehicleDataRecord> Parse(std::string text, std::string_view source, std::string* why) {
    // The attempt gets a view of `text`, which is why the text is moved away only in the second
    // reading below. A record that reads well but breaks Problem's rules is refused at once,
    // without a second reading.
    if (std::optional<VehicleDataRecord> record = ReadPartsTogether(text, source)) {
        if (std::optional<std::string> problem = Problem(*record)) {
            if (why) *why = std::string(source) + ": " + *problem;
            return std::nullopt;
        }
        return record;
    }
    VehicleDataRecord record;
    if (std::optional<JsonError> error = JsonReader(std::move(text), std::string(source)).Read(record)) {
        if (why) *why = error->message;
        return std::nullopt;
    }
    if (std::optional<std::string> problem = Problem(record)) {
        // Problem does not know where the record came from, so the source is put in front here.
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
    // Runs from the back, so the first hit is the last kept drive that is no longer than the new
    // one. With 300, 400 and 500 samples stored, a drive of 400 passes the empty slots and the
    // 500, meets the 400 and gets slot 2, behind its equal. A drive of 200 meets no hit and gets
    // slot 0.
    for (size_t s = RecordableDataArray::kSlots; s-- > 0;) {
        const size_t stored = set.recordDataArray[s].record_array.size();
        if (stored > 0 && samples >= stored) {
            if (s + 1 == RecordableDataArray::kSlots) return std::nullopt;
            return s + 1;
        }
    }
    return 0;
}

void InsertAt(RecordableDataArray& set, size_t index, const std::vector<RecordableData>& drive) {
    if (index >= RecordableDataArray::kSlots) return;
    // Goes from the last slot down so that each drive is moved on before its place is overwritten.
    // For index 1, slot 3 goes to 4, 2 to 3 and 1 to 2. A record stays valid for Problem only if a
    // drive goes in at the same index in all five parts.
    for (size_t i = RecordableDataArray::kSlots - 1; i > index; --i)
        set.recordDataArray[i] = std::move(set.recordDataArray[i - 1]);
    set.recordDataArray[index].record_array = drive;
}

std::string ResourceName(int level) {
    return "VechicleRecordingData/dev/Level_" + std::to_string(level);
}

std::string FilePath(int level) {
    return "Resources/" + ResourceName(level) + ".json";
}

} // namespace driving_record
