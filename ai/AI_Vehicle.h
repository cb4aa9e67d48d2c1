// The AI car of a race: it does not drive, it replays a recorded drive of the level. At every physics
// step the body and the four wheel models take the pose of the next sample; once the drive is over
// the car keeps its last pose. A level without a usable record leaves the car where it stands.
#pragma once

#include "ai/DrivingRecord.h"

#include "platform/engine/Behaviour.h"

#include <array>
#include <string>

class TextMesh;

class AI_Vehicle : public Behaviour {
    PARKYARD_BEHAVIOUR(AI_Vehicle)
public:
    bool isStraightMode = true;             // replays straightModeData when true, reverseModeData otherwise
    std::array<GameObject*, 4> allWheels{}; // wheel models: front-left, front-right, rear-left, rear-right
    GameObject* playerTagForMultiplayer = nullptr; // the name tag, shown only in the AI race
    TextMesh* tag_tm_bg = nullptr;                 // the tag's shadow text
    TextMesh* tag_tm = nullptr;                    // the tag's front text
    VehicleDataRecord dataRecord;                  // the level's record
    int currentIndex = 0;                          // the next sample to apply
    int currentAI_number = 0;                      // the slot being replayed
    int availableRecords = 0;                      // drives found in the straight set when set up

    // Loads the run's level record and draws one of its drives; the replay starts from sample 0.
    void SetPropertiesOfAIVehicle(bool is_straightMode);
    void SetNameTagOnVehicle(const std::string& name);
    void SetNameTagShown(bool shown);
    // Samples in the drive being replayed.
    int driveLength() const;

    void FixedUpdate() override;

    static void Describe(TypeBuilder<AI_Vehicle>& t);

private:
    // Replaces dataRecord with the record of `currentLevel`, or with the empty record and one log line
    // naming the resource when there is none or it cannot be used.
    void GetDataFromJson(int currentLevel);
    const RecordableDataArray& Set(const DataRecord& part) const {
        return isStraightMode ? part.straightModeData : part.reverseModeData;
    }
};
