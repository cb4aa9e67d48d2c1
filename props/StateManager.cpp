// Delayed showing and hiding, scheduled by name so every enabling adds its own call.
#include "props/StateManager.h"

// Each life-cycle hook passes its own moment to At, which schedules a call only when that moment
// equals setIn. Show or hide is settled at scheduling, while obj is read when the call runs.
PARKYARD_REGISTER(StateManager);

void StateManager::Describe(TypeBuilder<StateManager>& t) {
    t.Field("setIn", &StateManager::setIn);
    t.Field("setActive", &StateManager::setActive);
    t.Field("timeDelay", &StateManager::timeDelay);
    t.Op("Act", &StateManager::Act);
    t.Op("DeAct", &StateManager::DeAct);
}

void StateManager::Act() {
    if (obj) obj->SetActive(true);
}

void StateManager::DeAct() {
    if (obj) obj->SetActive(false);
}

void StateManager::Awake() {
    At(SetIn::awake);
}
void StateManager::Start() {
    At(SetIn::start);
}
void StateManager::OnEnable() {
    At(SetIn::onEnable);
}
void StateManager::OnDisable() {
    At(SetIn::onDisable);
}

void StateManager::At(SetIn moment) {
    // Both names must match the operations registered in Describe.
    if (moment == setIn) Invoke(setActive ? "Act" : "DeAct", timeDelay);
}
