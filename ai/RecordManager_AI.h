// The run's way to the recorder of whichever player car drives: the run controller hands it a
// finished drive to judge and tells it when a level restarts.
#pragma once

#include "core/GameModes.h"

#include "platform/engine/Behaviour.h"

class PlayerVehiclesManager;
class StateRecorder;

class RecordManager_AI : public Behaviour {
    PARKYARD_BEHAVIOUR(RecordManager_AI)
public:
    PlayerVehiclesManager* playerVehiclesManager = nullptr; // wired by the scene: the run's car list

    // The active car has parked correctly in a recording run: save or drop its drive.
    void AssessData(GameModes curMod, int curLev);
    // A level restarts: the active car's drive starts again from nothing.
    void ResetRecorder();
    // The recorder on the active car, or nullptr with a log line naming `who`.
    StateRecorder* ActiveRecorder(const char* who) const;

    static void Describe(TypeBuilder<RecordManager_AI>& t);
};
