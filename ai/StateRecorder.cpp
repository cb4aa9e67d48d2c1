// The recorder's sampling follows the run's moments; its saving reads, merges and rewrites the
// level's record file through the storage layer, which never leaves a torn file.
#include "ai/StateRecorder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/VehiclePhysics.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TextFile.h"

#include <filesystem>
#include <system_error>

// Gathers one drive in five parallel lists and merges it into the level's file. Run events set the
// state that IsSampling tests, and while it holds FixedUpdate adds one sample to every list.
// AssessRecordableData then loads the record, inserts each part and writes the file back, using
// currentDataRecord as the working copy. The start of a level does not empty the lists; that is
// left to ResetRecordHolderArrays, so a restart has to call it or the new drive would follow on
// from the old one.
PARKYARD_REGISTER(StateRecorder);

void StateRecorder::Describe(TypeBuilder<StateRecorder>& t) {
    t.Property("sampleCount", [](const StateRecorder& r) { return Value(r.sampleCount()); });
    t.Op("ResetRecordHolderArrays", &StateRecorder::ResetRecordHolderArrays);
}

void StateRecorder::Awake() {
    // Kept while the car is switched off: a restart cycles the car, and the run's moments keep coming.
    run_ = RunEvents::Subscribe([this](const RunEvent& e) {
        // Panel and switch follow every event received, while the recording state changes only at
        // a level's start and completion.
        panel_ = e.panel;
        recordingMode_ = e.recording;
        if (e.moment == RunMoment::levelStarted)
            recordingState_ = e.recording ? RecordingState::recording : RecordingState::notRecording;
        else if (e.moment == RunMoment::levelCompleted)
            recordingState_ = RecordingState::notRecording;
    });
}

// The callback holds `this`, so the subscription must not outlive the recorder.
void StateRecorder::OnDestroy() {
    run_.Reset();
}

bool StateRecorder::IsSampling() const {
    return recordingMode_ && recordingState_ == RecordingState::recording &&
           panel_ == GameplayUIPanel::playPanel;
}

void StateRecorder::FixedUpdate() {
    if (!IsSampling()) return;
    const Transform* body = transform();
    // The body is stored in world space and the wheels in their parents' space, matching how
    // AI_Vehicle sets them back.
    recordHolderArray_body.push_back({body->position(), body->eulerAngles()});
    std::vector<RecordableData>* wheels[4] = {&recordHolderArray_wheelFL, &recordHolderArray_wheelFR,
                                              &recordHolderArray_wheelRL, &recordHolderArray_wheelRR};
    for (size_t k = 0; k < 4; ++k) {
        const GameObject* visual =
            m_vehicleController ? m_vehicleController->wheels()[k].visual.Get() : nullptr;
        // A missing wheel still takes a sample, so the five lists keep one length.
        RecordableData sample;
        if (visual) sample = {visual->transform()->localPosition(), visual->transform()->localEulerAngles()};
        wheels[k]->push_back(sample);
    }
}

// All five are emptied together, since Problem() refuses a record whose parts differ in length.
void StateRecorder::ResetRecordHolderArrays() {
    recordHolderArray_body.clear();
    recordHolderArray_wheelFL.clear();
    recordHolderArray_wheelFR.clear();
    recordHolderArray_wheelRL.clear();
    recordHolderArray_wheelRR.clear();
}

std::vector<RecordableData>& StateRecorder::Holder(DataOf dataOf) {
    switch (dataOf) {
    case DataOf::data_wheelFL:
        return recordHolderArray_wheelFL;
    case DataOf::data_wheelFR:
        return recordHolderArray_wheelFR;
    case DataOf::data_wheelRL:
        return recordHolderArray_wheelRL;
    case DataOf::data_wheelRR:
        return recordHolderArray_wheelRR;
    // The body's case leaves the switch, so that the return after it also serves a value outside
    // the enum.
    case DataOf::data_body:
        break;
    }
    return recordHolderArray_body;
}

void StateRecorder::AssessRecordableData(GameModes current_game_mode, int current_level) {
    const size_t samples = recordHolderArray_body.size();
    const std::string where = std::to_string(current_level) + " mode: " + ModeName(current_game_mode);
    // 2500 samples still pass, 2501 do not. Testing this before the load keeps the file untouched
    // and avoids storing a record that Parse would refuse on the next read.
    if (samples > driving_record::kMaxSamples) {
        Log::Info("MAX FRAME CAP:::::Data NOT saved for level # " + where);
        ResetRecordHolderArrays();
        return;
    }
    if (!GetDataFromJson(current_level)) {
        ResetRecordHolderArrays();
        return;
    }
    const bool straight = current_game_mode != GameModes::reverseExpert;
    const auto parts = driving_record::Parts(currentDataRecord);
    // `part` indexes Parts() and is cast to DataOf as well, so both must keep the order body, FL,
    // FR, RL, RR.
    for (int part = 0; part < 5; ++part) {
        const DataRecord& record = *parts[static_cast<size_t>(part)];
        // The slot is sought per part, yet comes out the same for all five because their stored
        // lengths are equal; that keeps one drive under one slot number.
        const std::optional<size_t> slot =
            driving_record::ChooseSlot(straight ? record.straightModeData : record.reverseModeData, samples);
        if (slot) {
            InsertDataAtIndex(static_cast<DataOf>(part), static_cast<int>(*slot), straight);
        } else if (part == 0 && straight) {
            Log::Info("bottomArr Data NOT saved for level # " + where);
        }
    }
    WriteDataToJson(current_level);
    ResetRecordHolderArrays();
}

void StateRecorder::InsertDataAtIndex(DataOf dataOf, int index, bool straightMode) {
    Log::Info("InsertDataAtIndex : " + std::to_string(index) +
              "    ,   straightMode : " + (straightMode ? "True" : "False"));
    DataRecord& part = *driving_record::Parts(currentDataRecord)[static_cast<size_t>(dataOf)];
    if (index < 0) return;
    driving_record::InsertAt(straightMode ? part.straightModeData : part.reverseModeData,
                             static_cast<size_t>(index), Holder(dataOf));
}

bool StateRecorder::MoveAside(const std::string& path, const std::string& why) {
    const std::optional<std::string> full = DataFolder::Resolve(path, "StateRecorder");
    std::error_code error;
    // Tries .bad-1 to .bad-999 in turn: with the first two taken, the file becomes .bad-3.
    for (int n = 1; full && n < 1000; ++n) {
        const std::string aside = *full + ".bad-" + std::to_string(n);
        // Needed because a rename onto an existing file would replace it, and with it an earlier
        // record.
        if (std::filesystem::exists(aside, error)) continue;
        std::filesystem::rename(*full, aside, error);
        if (error) break;
        Log::Warning("StateRecorder: " + why + "; the file is moved aside to " + aside +
                     " and the drive goes into an empty record");
        return true;
    }
    Log::Error("StateRecorder: " + why + "; the file cannot be moved aside (" + error.message() +
               "), so it is left as it is and the drive is NOT saved");
    return false;
}

bool StateRecorder::GetDataFromJson(int currentLevel) {
    const std::string path = driving_record::FilePath(currentLevel);
    const std::optional<std::string> full = DataFolder::Resolve(path, "StateRecorder");
    if (!full) return false;
    if (!TextFile::Exists(path)) {
        // The record folder is ours to make: a fresh data folder has none, and a recording session
        // should not end in a lost drive because of it.
        const std::filesystem::path folder = std::filesystem::path(*full).parent_path();
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            std::filesystem::create_directories(folder, error);
            if (error) {
                Log::Error("StateRecorder: cannot make the record folder " + folder.string() + " (" +
                           error.message() + "); the drive for level # " + std::to_string(currentLevel) +
                           " is NOT saved");
                return false;
            }
            Log::Info("StateRecorder: made the record folder " + folder.string());
        }
        // A new file is written and then read back below, so new and existing levels take the same
        // path.
        const std::optional<std::string> empty = driving_record::Text(emptyDataFile);
        if (!empty || !TextFile::Write(path, *empty)) {
            Log::Error("StateRecorder: cannot write the empty record " + *full + "; the drive is NOT saved");
            return false;
        }
    }
    std::string why;
    std::optional<std::string> text = TextFile::Read(path, TextFile::kMaxBytes, &why);
    std::optional<VehicleDataRecord> record;
    if (text) record = driving_record::Parse(std::move(*text), *full, &why);
    if (!record) {
        // Only a file that was moved aside may be replaced by an empty record; if it is still in
        // place, the save is given up so that the later write cannot overwrite it.
        if (!MoveAside(path, "the record " + *full + " cannot be read: " + why)) return false;
        record = emptyDataFile;
    }
    // Set only once everything has worked, so a failed load leaves the former record in memory as
    // it was.
    currentDataRecord = std::move(*record);
    return true;
}

bool StateRecorder::WriteDataToJson(int currentLevel) {
    const std::string path = driving_record::FilePath(currentLevel);
    std::string why;
    // The text is complete before the file is touched, so a value with no JSON form leaves the
    // stored record as it is.
    const std::optional<std::string> text = driving_record::Text(currentDataRecord, &why);
    if (!text || !TextFile::Write(path, *text)) {
        Log::Error("StateRecorder: the record of level # " + std::to_string(currentLevel) +
                   " is NOT written to " + path + (why.empty() ? "" : " (" + why + ")"));
        return false;
    }
    Log::Info("StateRecorder: wrote the record of level # " + std::to_string(currentLevel) + " to " + path);
    return true;
}
