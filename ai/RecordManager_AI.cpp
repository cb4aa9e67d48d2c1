// Finds the active car's recorder through the car list, entry currentActiveCarIndex.
#include "ai/RecordManager_AI.h"

#include "ai/StateRecorder.h"
#include "vehicle/PlayerVehiclesManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

// Passes the run's calls on to the StateRecorder of the active car, which is looked up afresh at
// each call, so a change of car needs no notice here.
PARKYARD_REGISTER(RecordManager_AI);

void RecordManager_AI::Describe(TypeBuilder<RecordManager_AI>& t) {
    t.Op("ResetRecorder", &RecordManager_AI::ResetRecorder);
}

StateRecorder* RecordManager_AI::ActiveRecorder(const char* who) const {
    // Without a car list the index is -1, which fails the range test below, so that case ends in
    // the same log line as a bad index or a car with no recorder.
    const int index = playerVehiclesManager ? playerVehiclesManager->currentActiveCarIndex : -1;
    const auto& cars =
        playerVehiclesManager ? playerVehiclesManager->allPlayerVehicles : std::vector<GameObject*>{};
    GameObject* car =
        index >= 0 && index < static_cast<int>(cars.size()) ? cars[static_cast<size_t>(index)] : nullptr;
    StateRecorder* recorder = car ? car->GetComponent<StateRecorder>() : nullptr;
    if (!recorder)
        Log::Error(std::string("RecordManager_AI: ") + who + ": the active car " + std::to_string(index) +
                   " has no recorder");
    return recorder;
}

void RecordManager_AI::AssessData(GameModes curMod, int curLev) {
    // A null recorder has been logged already, so the call is simply dropped.
    if (StateRecorder* recorder = ActiveRecorder("AssessData"))
        recorder->AssessRecordableData(curMod, curLev);
}

void RecordManager_AI::ResetRecorder() {
    if (StateRecorder* recorder = ActiveRecorder("ResetRecorder")) recorder->ResetRecordHolderArrays();
}
