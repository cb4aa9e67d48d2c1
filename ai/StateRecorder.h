// Records the player's drive for the AI car: on every physics step of a recording run, while the
// play panel shows, the pose of the car body and of its four wheel models; on a correct park the
// drive is merged into the level's record file, which keeps the five shortest drives per set.
#pragma once

#include "ai/DrivingRecord.h"
#include "core/GameModes.h"
#include "core/GameplayTypes.h"
#include "core/RunEvents.h"

#include "platform/engine/Behaviour.h"

#include <vector>

class VehiclePhysics;

class StateRecorder : public Behaviour {
    PARKYARD_BEHAVIOUR(StateRecorder)
public:
    // Which part of the car an insertion concerns.
    enum class DataOf {
        data_body = 0,
        data_wheelFL = 1,
        data_wheelFR = 2,
        data_wheelRL = 3,
        data_wheelRR = 4
    };

    VehiclePhysics* m_vehicleController = nullptr; // its wheels, front-left … rear-right, are sampled
    VehicleDataRecord currentDataRecord;           // the level's record while a drive is merged
    std::vector<RecordableData> recordHolderArray_body;
    std::vector<RecordableData> recordHolderArray_wheelFL;
    std::vector<RecordableData> recordHolderArray_wheelFR;
    std::vector<RecordableData> recordHolderArray_wheelRL;
    std::vector<RecordableData> recordHolderArray_wheelRR;
    VehicleDataRecord emptyDataFile; // written for a level that has no record file yet

    // Saves the running drive into the record of `current_level` (the reverse set for reverse
    // expert), or drops it when it is too long; the holder lists are empty afterwards.
    void AssessRecordableData(GameModes current_game_mode, int current_level);
    void ResetRecordHolderArrays();
    // Samples in the running drive.
    int sampleCount() const { return static_cast<int>(recordHolderArray_body.size()); }
    // Whether this step would take a sample: a recording run that is recording with its play panel up.
    bool IsSampling() const;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    static void Describe(TypeBuilder<StateRecorder>& t);

private:
    // Loads the level's file into currentDataRecord, writing the empty record first when there is
    // none. False, with a log line, when the drive cannot be merged (nothing is written then).
    bool GetDataFromJson(int currentLevel);
    void InsertDataAtIndex(DataOf dataOf, int index, bool straightMode);
    bool WriteDataToJson(int currentLevel);
    std::vector<RecordableData>& Holder(DataOf dataOf);
    // An unreadable record file goes aside under a free "<name>.bad-N", so that no drive in it is lost.
    bool MoveAside(const std::string& path, const std::string& why);

    // What the run last said: the recording switch and its state, and the panel that shows.
    RunSubscription run_;
    bool recordingMode_ = false;
    RecordingState recordingState_ = RecordingState::notRecording;
    GameplayUIPanel panel_ = GameplayUIPanel::none;
};
