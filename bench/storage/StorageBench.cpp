// Storage costs, each beside a baseline measured in the same run: a progress store write against
// rewriting a small text file with fsync and rename; reading and writing a maximal driving record
// against nlohmann-json doing the same work, and our read against a bare simdjson DOM parse, also of
// a record whose every sample carries a member the reader steps over (and checks) unread.
#include "ai/DrivingRecord.h"

#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/JsonWriter.h"
#include "platform/storage/ProgressStore.h"
#include "platform/storage/TextFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace {
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes its own copy because it sorts, which leaves the caller's samples in the order measured.
// The list must not be empty. With 2,400 samples p = 0.5 reads index 1200, and p = 1.0 would give
// 2400, which is clamped to 2399, the maximum.
double Percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    size_t i = std::min(samples.size() - 1, static_cast<size_t>(p * static_cast<double>(samples.size())));
    return samples[i];
}

// ---- progress store ----

struct WriteFigures {
    // All in microseconds. MeasureWrites fills these by position, so the order here and in its
    // return statement must stay the same.
    double storeP50, storeP99, storeMax, fileP50, fileP99, checkpointMax;
};

// Store writes and file rewrites alternate one for one, so both meet the same state of the disk
// and their percentiles can be compared.
WriteFigures MeasureWrites(const std::string& folder) {
    constexpr int kLevels = 12;
    constexpr int kWritesPerLevel = 200; // far more than a level writes; a checkpoint follows each level
    const char* keys[] = {"COINS",      "Mode_Easy_CurrentLockedLevel", "EXPERT_MODE",
                          "PLAYER_CAR", "NO_OF_ADS_WATCHED_FOR_CAR_3",  "IS_CAR_3_LOCKED",
                          "RemoveAds",  "GAME_GRAPHICS_QUALITY"};
    ProgressStore::Open(folder + "/store");
    // Set before the loop, which writes progress.txt by a bare name.
    DataFolder::SetPath(folder);
    std::vector<double> store, file, checkpoints;
    int value = 0;
    for (int level = 0; level < kLevels; ++level) {
        for (int i = 0; i < kWritesPerLevel; ++i) {
            // Grows with every write, so a key never receives the value it already holds.
            ++value;
            const char* key = keys[i % std::size(keys)];
            auto t0 = Clock::now();
            // Every fifth write is a float, 40 of the 200 in a level. The value cycles through
            // hundredths: 250 gives 0.50. The key picked above then serves only the text file.
            if (i % 5 == 4)
                ProgressStore::SetFloat("GAME_MUSIC", static_cast<float>(value % 100) / 100.0f);
            else
                ProgressStore::SetInt(key, value);
            store.push_back(SecondsSince(t0) * 1e6);

            // The text is built before the clock restarts, so the file's figure covers the write
            // alone.
            std::string text = std::string(key) + "=" + std::to_string(value) + "\n";
            t0 = Clock::now();
            TextFile::Write("progress.txt", text);
            file.push_back(SecondsSince(t0) * 1e6);
        }
        // Timed apart from the writes, so the cost of a checkpoint does not enter the store's
        // percentiles. There are only twelve samples, hence just a maximum.
        auto t0 = Clock::now();
        ProgressStore::Checkpoint(); // the level end: between frames that play
        checkpoints.push_back(SecondsSince(t0) * 1e6);
    }
    ProgressStore::Close();
    return {Percentile(store, 0.5), Percentile(store, 0.99), Percentile(store, 1.0),
            Percentile(file, 0.5),  Percentile(file, 0.99),  Percentile(checkpoints, 1.0)};
}

// ---- the record ----

VehicleDataRecord MaximalRecord() {
    // The fixed seed makes the record, and so the text measured below, the same from run to run.
    std::mt19937 rng(2024);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    VehicleDataRecord record;
    DataRecord* parts[] = {&record.data_body, &record.data_wheelFL, &record.data_wheelFR,
                           &record.data_wheelRL, &record.data_wheelRR};
    for (int p = 0; p < 5; ++p) {
        for (RecordableDataArray* set : {&parts[p]->straightModeData, &parts[p]->reverseModeData}) {
            for (RecordableDataList& slot : set->recordDataArray) {
                // 5 parts x 2 sets x 5 slots x 2,500 samples makes 125,000 samples of six floats
                // each.
                slot.record_array.resize(2500);
                for (RecordableData& s : slot.record_array) {
                    // Part 0 is the body, with positions spread over 120 units. The wheels get
                    // small offsets and a third rotation value of zero, so their numbers print
                    // differently.
                    if (p == 0) {
                        s.position = {uniform(-60, 60), uniform(0.4f, 0.6f), uniform(-60, 60)};
                        s.rotation = {uniform(-3, 3), uniform(0, 360), uniform(-3, 3)};
                    } else {
                        s.position = {uniform(-0.85f, 0.85f), uniform(0.25f, 0.35f), uniform(-1.4f, 1.4f)};
                        s.rotation = {uniform(0, 360), uniform(-35, 35), 0.0f};
                    }
                }
            }
        }
    }
    return record;
}

// nlohmann with float numbers and members kept in insertion order, so it prints what we print.
using FloatJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

// These overloads build the tree from the leaves up. Member names must be those the reader knows,
// or the cross-check in main fails; the order matters only for whether the two texts are
// identical.
FloatJson ToNlohmann(const Vector3& v) {
    return FloatJson{{"x", v.x}, {"y", v.y}, {"z", v.z}};
}

FloatJson ToNlohmann(const RecordableDataArray& set) {
    // Made an array explicitly, since a default value is null and an empty list would then print
    // as null instead of [].
    FloatJson slots = FloatJson::array();
    for (const RecordableDataList& slot : set.recordDataArray) {
        FloatJson samples = FloatJson::array();
        for (const RecordableData& s : slot.record_array)
            samples.push_back(
                FloatJson{{"position", ToNlohmann(s.position)}, {"rotation", ToNlohmann(s.rotation)}});
        // Moved, so a slot's 2,500 sample trees are not copied on the way up.
        slots.push_back(FloatJson{{"record_array", std::move(samples)}});
    }
    return FloatJson{{"recordDataArray", std::move(slots)}};
}

FloatJson ToNlohmann(const DataRecord& part) {
    return FloatJson{{"straightModeData", ToNlohmann(part.straightModeData)},
                     {"reverseModeData", ToNlohmann(part.reverseModeData)}};
}

FloatJson ToNlohmann(const VehicleDataRecord& r) {
    return FloatJson{{"data_body", ToNlohmann(r.data_body)},
                     {"data_wheelFL", ToNlohmann(r.data_wheelFL)},
                     {"data_wheelFR", ToNlohmann(r.data_wheelFR)},
                     {"data_wheelRL", ToNlohmann(r.data_wheelRL)},
                     {"data_wheelRR", ToNlohmann(r.data_wheelRR)}};
}

// The at calls throw when a member is absent, and nothing here catches that, so a wrong shape ends
// the program.
void FromNlohmann(const FloatJson& j, Vector3& v) {
    v.x = j.at("x").get<float>();
    v.y = j.at("y").get<float>();
    v.z = j.at("z").get<float>();
}

void FromNlohmann(const FloatJson& j, RecordableDataArray& set) {
    const FloatJson& slots = j.at("recordDataArray");
    // Driven by the size of the record, not of the text: too few slots throws, extra ones are
    // ignored.
    for (size_t i = 0; i < set.recordDataArray.size(); ++i) {
        const FloatJson& samples = slots.at(i).at("record_array");
        std::vector<RecordableData>& out = set.recordDataArray[i].record_array;
        out.clear();
        for (const FloatJson& s : samples) {
            // The reference holds only until the next emplace_back, which may move the samples.
            RecordableData& d = out.emplace_back();
            FromNlohmann(s.at("position"), d.position);
            FromNlohmann(s.at("rotation"), d.rotation);
        }
    }
}

void FromNlohmann(const FloatJson& j, DataRecord& part) {
    FromNlohmann(j.at("straightModeData"), part.straightModeData);
    FromNlohmann(j.at("reverseModeData"), part.reverseModeData);
}

// Parses into a full tree, then copies the values out. Building and freeing that tree are both
// part of the time measured for it.
VehicleDataRecord ReadWithNlohmann(const std::string& text) {
    FloatJson j = FloatJson::parse(text);
    VehicleDataRecord r;
    FromNlohmann(j.at("data_body"), r.data_body);
    FromNlohmann(j.at("data_wheelFL"), r.data_wheelFL);
    FromNlohmann(j.at("data_wheelFR"), r.data_wheelFR);
    FromNlohmann(j.at("data_wheelRL"), r.data_wheelRL);
    FromNlohmann(j.at("data_wheelRR"), r.data_wheelRR);
    return r;
}

// Best of several runs of `work`, with `prepare` run untimed before each.
template <class Prepare, class Work> double Best(int runs, Prepare prepare, Work work) {
    // Larger than any real time, so the first run replaces it. The minimum is kept because
    // interference from the rest of the machine can only lengthen a run.
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        prepare();
        auto t0 = Clock::now();
        work();
        best = std::min(best, SecondsSince(t0));
    }
    return best;
}

struct ReadTimes {
    double ours, dom; // seconds, best of several
    bool same;        // our read gave `expected`
};

// Our read of `text` into a record against a bare simdjson DOM parse of it.
ReadTimes TimeReads(const std::string& text, const VehicleDataRecord& expected, simdjson::dom::parser& dom) {
    // Refilled from text before each run, since our reader takes the string away by move.
    std::string input;
    auto copyInput = [&] {
        input = text;
        // Room past the end of the text, reserved here so that the timed part need not grow the
        // buffer.
        input.reserve(text.size() + TextFile::kSpareCapacity);
    };
    // Optional so that the previous reader can be destroyed in the untimed step.
    std::optional<JsonReader> reader;
    VehicleDataRecord ours;
    bool failed = true;
    double readOurs = Best(
        7,
        [&] {
            copyInput();
            reader.reset();
            // Frees the last result untimed and leaves empty vectors, so each timed read pays for
            // allocating its samples.
            ours = {};
        },
        [&] {
            reader.emplace(std::move(input), "record");
            // Read returns an error or nothing, so a value here means failure.
            failed = reader->Read(ours).has_value();
        });
    reader.reset();
    const bool same = !failed && ours == expected; // the last read's, outside the timing
    double readDom = Best(7, copyInput, [&] {
        simdjson::dom::element root;
        // The false tells simdjson not to make a padded copy of its own. It then reads slightly
        // past the end of the text, which relies on the capacity reserved in copyInput.
        if (dom.parse(input.data(), input.size(), false).get(root)) std::puts("DOM parse failed");
    });
    return {readOurs, readDom, same};
}

std::string BenchFolder() {
    std::error_code ec;
    // mkdtemp overwrites the six X characters in place, so the string must be writable and holds
    // the real folder name afterwards. If no temporary directory is found the path is relative,
    // and the folder is made in the current directory.
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "parkyard-bench-storage-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}
} // namespace

int main() {
    Log::SetEcho(false);
    std::string folder = BenchFolder();

    WriteFigures w = MeasureWrites(folder);
    std::printf(
        "store write:   p50 %.0f us, p99 %.0f us, max %.0f us; checkpoint at a level end: max %.0f us\n",
        w.storeP50, w.storeP99, w.storeMax, w.checkpointMax);
    std::printf("file rewrite:  p50 %.0f us, p99 %.0f us (temporary file, fsync, rename, folder fsync)\n",
                w.fileP50, w.fileP99);

    const VehicleDataRecord record = MaximalRecord();
    // This text is the input of the timed reads and the reference the timed writer is compared
    // with.
    JsonWriter probe;
    probe.Write(record);
    const std::string text = probe.TakeText();
    std::printf("maximal record: %.1f MB of text, one sample a line as the game writes it\n",
                static_cast<double>(text.size()) / 1e6);

    // Check both sides read what the other wrote, so the timings compare the same work.
    std::string nlohmannText = ToNlohmann(record).dump(4);
    VehicleDataRecord check;
    // Read gives no value on success, and the comparison runs only after that. Whether the two
    // texts are identical is printed but does not affect the result.
    bool same = !JsonReader(nlohmannText, "nlohmann").Read(check) && check == record &&
                ReadWithNlohmann(text) == record;
    std::printf("cross-check: %s; texts %s\n", same ? "each reads the other's text back exactly" : "MISMATCH",
                nlohmannText == text ? "identical" : "differ");

    // Our readers share a parser per thread, so the bare parse reuses one too.
    simdjson::dom::parser dom;
    ReadTimes plain = TimeReads(text, record, dom);

    // The same record with a member in every sample that the reader does not know: it steps over it,
    // checking its text, against a bare parse of that text, which checks everything too.
    std::string unread;
    unread.reserve(text.size() * 2);
    // Copies up to each rotation key, inserts the note and then the key again, so the note lands
    // between position and rotation. The last pass finds no key, copies the tail and stops.
    for (size_t from = 0;;) {
        size_t at = text.find("\"rotation\":", from);
        unread.append(text, from, at == std::string::npos ? std::string::npos : at - from);
        if (at == std::string::npos) break;
        unread += "\"note\": {\"by\": \"hand\", \"marks\": [1, 2.5, true, null]}, \"rotation\":";
        // 11 is the length of the search string: eight letters, two quotes and the colon.
        from = at + 11;
    }
    // Still expected to equal the plain record, because the note has no place in it.
    ReadTimes withUnread = TimeReads(unread, record, dom);
    std::printf(
        "read with an unread member per sample (%.1f MB): ours %.1f ms, bare simdjson DOM parse %.1f ms%s\n",
        static_cast<double>(unread.size()) / 1e6, withUnread.ours * 1e3, withUnread.dom * 1e3,
        withUnread.same ? "" : "; MISMATCH");

    VehicleDataRecord theirs;
    double readNlohmann = Best(
        3, [&] { theirs = {}; }, [&] { theirs = ReadWithNlohmann(text); });

    // Reset before each run but not after the last, so the final text is still there to compare.
    std::optional<JsonWriter> writer;
    double writeOurs = Best(
        7, [&] { writer.reset(); },
        [&] {
            writer.emplace();
            writer->Write(record);
        });
    bool writtenWhole = writer->text() == text;
    writer.reset();
    std::string written;
    // Building the tree counts as part of nlohmann's write, since it cannot print the record
    // without one.
    double writeNlohmann = Best(
        3, [&] { written.clear(); }, [&] { written = ToNlohmann(record).dump(4); });

    std::printf("read:  ours %.1f ms, bare simdjson DOM parse %.1f ms, nlohmann %.1f ms\n", plain.ours * 1e3,
                plain.dom * 1e3, readNlohmann * 1e3);
    std::printf("write: ours %.1f ms, nlohmann %.1f ms\n", writeOurs * 1e3, writeNlohmann * 1e3);

    std::filesystem::remove_all(folder);

    std::printf("BENCH storage.write_p50_us %.0f us goal <= 200\n", w.storeP50);
    std::printf("BENCH storage.write_p99_us %.0f us goal <= 400\n", w.storeP99);
    std::printf("BENCH storage.file_rewrite_p99_us %.0f us goal <= 400\n", w.fileP99);
    // Speed-ups over nlohmann divide by our time, so higher is better: 120 ms against 10 ms is 12.
    // The simdjson ratios below divide our time by the parser's, so lower is better.
    std::printf("BENCH storage.record_read_vs_nlohmann %.1f x goal >= 12\n", readNlohmann / plain.ours);
    std::printf("BENCH storage.record_write_vs_nlohmann %.1f x goal >= 6\n", writeNlohmann / writeOurs);
    std::printf("BENCH storage.record_read_vs_simdjson %.2f x goal <= 1.2\n", plain.ours / plain.dom);
    std::printf("BENCH storage.record_read_unread_members_vs_simdjson %.2f x goal <= 1.5\n",
                withUnread.ours / withUnread.dom);
    // Only wrong data fails the run; a missed timing goal is just printed.
    return same && writtenWhole && plain.same && withUnread.same ? 0 : 1;
}
