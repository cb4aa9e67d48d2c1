// The frame's input state: fingers and keys rebuilt from the backends' queue, and the eased axes.
#include "platform/input/Input.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <set>
#include <string>

namespace {

// Backends queue events at any time, and once a frame Update turns the queue into the state that
// the getters read: touches, held keys, one-frame press and release flags, pads and eased axes. A
// key or finger changes state at most once per Update, and later events for it stay queued, so
// even a quick tap is seen. While input is captured the ordinary getters report nothing, and an
// overlay reads the same state through the Captured calls. All of it lives in one shared State
// without locking, so calls must come from one thread.
constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);

struct Finger {
    int id = 0;
    uint64_t order = 0; // press order, so the oldest finger is listed first
    Vector2 position{0.0f};
    Vector2 lastFrame{0.0f}; // position at the previous frame's update
    bool down = false;       // still touching
    TouchPhase phase = TouchPhase::Began;
};

// Either key of a side is enough. At 3 units per second a held key takes a third of a second to go
// from 0 to 1, or 0.05 a frame at 60 frames per second.
struct Axis {
    std::string_view name;
    KeyCode negative[2];
    KeyCode positive[2];
    float sensitivity; // units per second towards the keys
    float gravity;     // units per second back to 0
    bool snap;         // reversing jumps to 0 first
    float value = 0.0f;
};

constexpr size_t kPadAxes = static_cast<size_t>(PadAxis::Count);
constexpr size_t kPadButtons = static_cast<size_t>(PadButton::Count);

struct Pad {
    int id = 0;
    std::array<float, kPadAxes> axes{};
    std::array<bool, kPadButtons> held{};
};

struct State {
    std::vector<Pad> pads; // in the order they were plugged in
    // Shared by all pads, while held is kept per pad: a press on any controller sets it for the
    // frame.
    std::array<bool, kPadButtons> padDown{};
    std::vector<InputEvent> queue;
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    uint64_t nextOrder = 1;
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};
    Vector2 mouse{0.0f};
    bool mousePresent = false;
    std::array<Axis, 3> axes{{
        {"Horizontal", {KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}, 3.0f, 3.0f, true},
        {"Vertical", {KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}, 3.0f, 3.0f, true},
        // effectively instant, so a handbrake reads the key as 0 or 1
        {"Jump", {KeyCode::None, KeyCode::None}, {KeyCode::Space, KeyCode::None}, 1000.0f, 1000.0f, false},
    }};
    std::set<std::string, std::less<>> unknownAxesLogged;
    bool captured = false;
    // Stays empty; it exists so that touches() can return a reference in either case.
    std::vector<Touch> none; // what the game reads while captured
};

State& S() {
    static State s;
    return s;
}

class InputModule : public EngineModule {
public:
    // Unscaled time keeps the axes easing while the game is paused at time scale 0.
    void BeginFrame() override { Input::Update(Time::unscaledDeltaTime()); }
};

size_t Index(KeyCode key) {
    auto i = static_cast<size_t>(key);
    // Slot 0 stands for no key, so callers test the index before they use it.
    return i < kKeyCount ? i : 0;
}

// The reference points into a vector, so use it before another pad is added or removed.
Pad& PadFor(int id) {
    for (Pad& p : S().pads)
        if (p.id == id) return p;
    // a controller heard of before its arrival (a backend that missed it) counts as plugged in
    return S().pads.emplace_back(Pad{id});
}

float KeptInRange(PadAxis axis, float value) {
    // Checked first because clamp would let NaN through. After that a trigger at -0.2 becomes 0
    // and a stick at -1.3 becomes -1.
    if (!std::isfinite(value)) return 0.0f;
    bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
    return std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

void ApplyPad(const InputEvent& e) {
    State& s = S();
    using K = InputEvent::Kind;
    switch (e.kind) {
    case K::PadAdded:
        PadFor(e.pad);
        break;
    case K::PadRemoved:
        // The pad's held buttons go with it, so unplugging can't leave one stuck down.
        std::erase_if(s.pads, [&](const Pad& p) { return p.id == e.pad; });
        break;
    case K::PadAxisMoved:
        if (e.padControl >= 0 && static_cast<size_t>(e.padControl) < kPadAxes)
            PadFor(e.pad).axes[static_cast<size_t>(e.padControl)] =
                KeptInRange(static_cast<PadAxis>(e.padControl), e.value);
        break;
    case K::PadButtonDown:
    case K::PadButtonUp: {
        if (e.padControl < 0 || static_cast<size_t>(e.padControl) >= kPadButtons) break;
        auto i = static_cast<size_t>(e.padControl);
        bool press = e.kind == K::PadButtonDown;
        Pad& pad = PadFor(e.pad);
        // Only a change from up to down counts, so repeated down events don't fire again. Pad
        // events never wait: a press and release in one Update leave this flag set and held false.
        if (press && !pad.held[i]) s.padDown[i] = true;
        pad.held[i] = press;
        break;
    }
    default:
        break;
    }
}

Finger* FindFinger(int id) {
    for (Finger& f : S().fingers)
        if (f.id == id) return &f;
    return nullptr;
}

// Applies one event; false when it must wait for the next frame because its finger or key already
// changed state in this one.
bool Apply(const InputEvent& e, std::set<int>& changedFingers, std::set<KeyCode>& changedKeys) {
    State& s = S();
    using K = InputEvent::Kind;
    switch (e.kind) {
    case K::MouseMove:
        s.mouse = e.position;
        s.mousePresent = true;
        return true;
    case K::KeyDown:
    case K::KeyUp: {
        if (Index(e.key) == 0) return true; // None and values outside the enumeration
        bool press = e.kind == K::KeyDown;
        size_t i = Index(e.key);
        if (s.held[i] == press) return true; // repeats and stray releases change nothing
        // When a key goes down and up within one frame, the down is applied and the up returns
        // false here, so the key reads as held for that frame and is released in the next.
        if (changedKeys.count(e.key)) return false;
        changedKeys.insert(e.key);
        s.held[i] = press;
        (press ? s.down : s.up)[i] = true;
        return true;
    }
    case K::PadAdded:
    case K::PadRemoved:
    case K::PadAxisMoved:
    case K::PadButtonDown:
    case K::PadButtonUp:
        ApplyPad(e);
        return true;
    case K::FingerDown:
    case K::FingerMove:
    case K::FingerUp: {
        // After a press, even a move waits, so a new touch is reported first at the spot where it
        // landed.
        if (changedFingers.count(e.fingerId)) return false;
        Finger* f = FindFinger(e.fingerId);
        if (e.kind == K::FingerDown) {
            if (f) { // a second press of a held finger is a move
                f->position = e.position;
                return true;
            }
            // Both positions start at the press point, so the first move is measured from there.
            s.fingers.push_back({e.fingerId, s.nextOrder++, e.position, e.position, true, TouchPhase::Began});
            changedFingers.insert(e.fingerId);
        } else if (f) {
            f->position = e.position;
            if (e.kind == K::FingerUp) {
                // The finger stays listed for the rest of the frame so that readers see Ended; the
                // next Update removes it.
                f->down = false;
                f->phase = TouchPhase::Ended;
                changedFingers.insert(e.fingerId);
            }
        }
        return true;
    }
    }
    return true;
}

} // namespace

void Input::Install() {
    // Static because the engine is handed its address and goes on calling it.
    static InputModule module;
    Engine::Get().AddModule(&module);
}

void Input::Reset() {
    State& s = S();
    // Events still queued are dropped too, so nothing from before the reset shows up in the next
    // Update.
    s.queue.clear();
    s.fingers.clear();
    s.touches.clear();
    s.held.fill(false);
    s.down.fill(false);
    s.up.fill(false);
    s.mouse = Vector2(0.0f);
    s.mousePresent = false;
    s.pads.clear();
    s.padDown.fill(false);
    for (Axis& a : s.axes)
        a.value = 0.0f;
    s.unknownAxesLogged.clear();
    s.captured = false;
}

void Input::Enqueue(const InputEvent& event) {
    // Nothing changes for readers until the next Update.
    S().queue.push_back(event);
}

void Input::Update(float deltaSeconds) {
    State& s = S();
    // The order matters: last frame's flags and ended fingers go first, then positions are saved
    // as lastFrame, and only then are new events applied.
    s.down.fill(false);
    s.up.fill(false);
    s.padDown.fill(false);
    std::erase_if(s.fingers, [](const Finger& f) { return !f.down; });
    for (Finger& f : s.fingers)
        f.lastFrame = f.position;

    // Each finger and key changes state at most once per frame; what follows such a change waits.
    std::set<int> changedFingers;
    std::set<KeyCode> changedKeys;
    std::vector<InputEvent> waiting;
    for (const InputEvent& e : s.queue) {
        // Once an event waits, later ones for the same finger or key must wait behind it. For
        // down, up, down of one key the up waits; without this check the second down would look
        // like a repeat and be lost. The three take effect over three frames.
        bool blocked = false;
        // The kind comparison relies on the finger kinds coming first in the enumeration.
        for (const InputEvent& w : waiting)
            blocked |= (w.kind <= InputEvent::Kind::FingerUp && e.kind <= InputEvent::Kind::FingerUp &&
                        w.fingerId == e.fingerId) ||
                       (w.key != KeyCode::None && w.key == e.key);
        if (blocked || !Apply(e, changedFingers, changedKeys)) waiting.push_back(e);
    }
    // What waited keeps its order and is handled before anything queued later.
    s.queue = std::move(waiting);

    s.touches.clear();
    for (Finger& f : s.fingers) {
        // Fingers that began or ended in this Update keep the phase Apply gave them.
        if (!changedFingers.count(f.id))
            f.phase = f.position == f.lastFrame ? TouchPhase::Stationary : TouchPhase::Moved;
        // Several moves within a frame add up to one delta, and an ending finger still reports its
        // last stretch.
        Vector2 delta = f.phase == TouchPhase::Began ? Vector2(0.0f) : f.position - f.lastFrame;
        s.touches.push_back({f.id, f.position, delta, f.phase});
    }

    for (Axis& a : s.axes) {
        // Goes through GetKey, so during capture the target is 0 and the axis eases back to rest.
        float target = GetAxisRaw(a.name);
        // At -0.6 with the opposite key pressed, the value restarts from 0 instead of spending 0.2
        // seconds climbing back.
        if (a.snap && target != 0.0f && a.value != 0.0f && (target > 0) != (a.value > 0)) a.value = 0.0f;
        float rate = target != 0.0f ? a.sensitivity : a.gravity;
        // A negative time step would push the value away from its target, hence the floor of 0. At
        // 1000 units per second, a 1/60 s frame allows a step of about 16, so Jump arrives at
        // once.
        a.value = Mathf::MoveTowards(a.value, target, rate * std::max(0.0f, deltaSeconds));
    }
}

int Input::touchCount() {
    return static_cast<int>(touches().size());
}

const Touch& Input::GetTouch(int index) {
    const auto& t = touches();
    assert(index >= 0 && index < static_cast<int>(t.size()) &&
           "GetTouch index is outside 0 ... touchCount()-1");
    static const Touch none{};
    // Where asserts are compiled out, a bad index gets a blank static touch, so the reference
    // stays valid.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : none;
}

const std::vector<Touch>& Input::touches() {
    return S().captured ? S().none : S().touches;
}

bool Input::GetKey(KeyCode key) {
    // Index 0 counts as false, so KeyCode::None and unknown keys are never held.
    return !S().captured && Index(key) && S().held[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return !S().captured && Index(key) && S().down[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return !S().captured && Index(key) && S().up[Index(key)];
}

void Input::SetCaptured(bool on) {
    State& s = S();
    // The frame's presses came while captured: the overlay that lets go within the frame (closed by
    // Escape, B or a tap) has had them, and later readers in the frame must not take them again.
    if (s.captured && !on) {
        s.down.fill(false);
        s.padDown.fill(false);
    }
    // Held keys are not cleared, so one still down when capture ends reads as held straight away.
    s.captured = on;
}
bool Input::captured() {
    return S().captured;
}
// Ignores capture, so the overlay that took the input can read the real touches.
const std::vector<Touch>& Input::CapturedTouches() {
    return S().touches;
}
bool Input::CapturedKeyDown(KeyCode key) {
    return Index(key) && S().down[Index(key)];
}

namespace {
KeyCode MouseKey(int button) {
    // Relies on the three mouse buttons being consecutive in KeyCode; other numbers become None
    // and read as up.
    return button >= 0 && button <= 2 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)
                                      : KeyCode::None;
}
} // namespace

bool Input::GetMouseButton(int button) {
    return GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseKey(button));
}
Vector2 Input::mousePosition() {
    // Still answers during capture, although mousePresent then says false.
    return S().mouse;
}
bool Input::mousePresent() {
    return !S().captured && S().mousePresent;
}

namespace {
Axis* FindAxis(std::string_view name) {
    for (Axis& a : S().axes)
        if (a.name == name) return &a;
    // The insert succeeds only the first time a name is seen, so a lookup repeated every frame
    // logs once until Reset.
    if (S().unknownAxesLogged.insert(std::string(name)).second)
        Log::Error("Input: no axis named '" + std::string(name) + "'");
    return nullptr;
}
} // namespace

float Input::GetAxis(std::string_view axisName) {
    Axis* a = FindAxis(axisName);
    // The eased value from the last Update; keys changed since then don't show yet.
    return a ? a->value : 0.0f;
}

float Input::GetAxisRaw(std::string_view axisName) {
    Axis* a = FindAxis(axisName);
    if (!a) return 0.0f;
    auto any = [](const KeyCode(&keys)[2]) { return Input::GetKey(keys[0]) || Input::GetKey(keys[1]); };
    // Keys held on both sides cancel out: 1 - 1 = 0.
    return (any(a->positive) ? 1.0f : 0.0f) - (any(a->negative) ? 1.0f : 0.0f);
}

int Input::padCount() {
    return static_cast<int>(S().pads.size());
}

float Input::GetPadAxis(PadAxis axis) {
    auto i = static_cast<size_t>(axis);
    if (i >= kPadAxes || S().captured) return 0.0f;
    float value = 0.0f;
    // The pad pushed furthest wins with its sign kept: -0.8 on one and 0.5 on another gives -0.8.
    // Ties go to the pad plugged in first.
    for (const Pad& p : S().pads)
        if (std::fabs(p.axes[i]) > std::fabs(value)) value = p.axes[i];
    return value;
}

bool Input::GetPadButton(PadButton button) {
    auto i = static_cast<size_t>(button);
    return i < kPadButtons && !S().captured &&
           std::any_of(S().pads.begin(), S().pads.end(), [i](const Pad& p) { return p.held[i]; });
}

bool Input::GetPadButtonDown(PadButton button) {
    auto i = static_cast<size_t>(button);
    return i < kPadButtons && !S().captured && S().padDown[i];
}

bool Input::CapturedBackDown() {
    auto b = static_cast<size_t>(PadButton::B);
    // Reads the flag directly because GetPadButtonDown answers false during capture.
    return CapturedKeyDown(KeyCode::Escape) || S().padDown[b];
}

bool Input::BackDown() {
    return GetKeyDown(KeyCode::Escape) || GetPadButtonDown(PadButton::B);
}

void Input::UseKeyDown(KeyCode key) {
    // Clears only this frame's press, so later readers miss it while GetKey still sees the key
    // held. Whoever reads first gets the press.
    if (Index(key)) S().down[Index(key)] = false;
}

void Input::UsePadButtonDown(PadButton button) {
    auto i = static_cast<size_t>(button);
    // The flag is shared, so this uses up the press for every pad.
    if (i < kPadButtons) S().padDown[i] = false;
}
