// The size and the hand of the play panel's driving controls. The player picks a size from 80 to
// 130% and may swap the sides: left-handed, the pedals and the gear sit bottom left and the steer
// buttons or the wheel bottom right. Both are stored ("CONTROLS_SCALE", a whole percent, default
// 100; "CONTROLS_LEFT_HANDED", 0 or 1, default 0) and a run applies them the moment they change.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

#include <vector>

class RectTransform;

inline constexpr int kControlsScaleMin = 80;
inline constexpr int kControlsScaleMax = 130;
inline constexpr int kControlsScaleDefault = 100;
inline constexpr int kControlsScaleStep = 10;

// "CONTROLS_SCALE" kept within 80 ... 130; a stored value outside is logged and read as the nearest end.
int StoredControlsScale();
// "CONTROLS_LEFT_HANDED": 1 on, 0 off; any other stored value is logged and read as the nearer of them.
bool StoredLeftHanded();
// The settings' minus and plus: one step of 10 within 80 ... 130.
int ControlsScaleStep(int percent, int direction);

// Where a control hangs: its anchor (a corner of the screen, 0..1 each way), its offset from it in
// reference units and its scale.
struct ControlPlace {
    Vector2 anchor{0.0f};
    Vector2 offset{0.0f};
    float scale = 1.0f;
};
// A control laid out at `percent` and hand from its place at 100%, right-handed: its offset from the
// corner grows with its size so the controls never close up on each other, and left-handed it
// mirrors across the middle of the screen.
ControlPlace PlaceControl(const ControlPlace& standard, int percent, bool leftHanded);

// On the play panel: lays out its driving controls from the stored size and hand.
class OnScreenControlsLayout : public Behaviour {
    PARKYARD_BEHAVIOUR(OnScreenControlsLayout)
public:
    static inline Handle<OnScreenControlsLayout> instance; // the run's; absent in the menu

    // The wheel, the gear button and the pedals, laid out by the builder in the standard places.
    std::vector<Handle<RectTransform>> controls;
    // The steer buttons: mirrored one by one they would point the wrong way, so on the left hand
    // each takes the other's mirrored place and left stays left of right.
    Handle<RectTransform> steerLeft;
    Handle<RectTransform> steerRight;

    // Reads the two settings and moves every control; a wheel shown takes its new centre at once.
    void Apply();

    void Awake() override;
    void Start() override;

    static void Describe(TypeBuilder<OnScreenControlsLayout>& t);

    // What the last Apply laid out.
    int percent() const { return percent_; }
    bool leftHanded() const { return leftHanded_; }

private:
    // As the builder placed them, taken on the first Apply: `controls`, then the two steer buttons.
    std::vector<ControlPlace> standard_;
    void Place(RectTransform* rt, const ControlPlace& place) const;
    int percent_ = kControlsScaleDefault;
    bool leftHanded_ = false;
};
