// Shows or hides an object a while after a moment in this object's life (waking, starting, each
// enabling or disabling): a hint that appears two seconds after its panel opens, a flash that goes.
#pragma once

#include "platform/engine/Behaviour.h"

// The moment at which StateManager schedules its call.
enum class SetIn { awake = 0, start = 1, onEnable = 2, onDisable = 3 };
template <> struct EnumNames<SetIn> {
    static constexpr EnumEntry entries[] = {{0, "awake"}, {1, "start"}, {2, "onEnable"}, {3, "onDisable"}};
};

class StateManager : public Behaviour {
    PARKYARD_BEHAVIOUR(StateManager)
public:
    GameObject* obj = nullptr;  // the object shown or hidden
    SetIn setIn = SetIn::awake; // when the call is scheduled
    bool setActive = false;     // true: Act (show) is scheduled; false: DeAct (hide)
    float timeDelay = 0.0f;     // seconds of game time from the moment to the call

    void Act();   // shows obj
    void DeAct(); // hides obj

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<StateManager>& t);

private:
    // Schedules one more call when `moment` is the chosen one; earlier calls stay scheduled.
    void At(SetIn moment);
};
