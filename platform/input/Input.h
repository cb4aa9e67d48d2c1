// Touches, keys and named axes as the game reads them, updated once per frame before anything else
// runs. Backends (the SDL window, scripts in headless runs) queue raw events; each frame turns the
// queue into phases, so a press and release inside one frame still shows as down, then up.
//
// Positions are window pixels with the origin at the bottom-left corner and y pointing up, the
// same space as a widget's screen position. The mouse plays finger 0 while its left button is held.
#pragma once

#include "platform/engine/Math.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

#include <string_view>
#include <vector>

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;            // 0: the mouse; 1, 2, ...: touch-screen fingers, lowest free id first
    Vector2 position{0.0f};      // pixels, bottom-left origin
    Vector2 deltaPosition{0.0f}; // pixels moved since the previous frame; 0 on Began
    TouchPhase phase = TouchPhase::Began;
};

// A raw event from a backend. Finger events carry the position; key events the key; controller
// events the controller's id (the backend's, any int) and, for axes and buttons, which one in
// `padControl` (a PadAxis or PadButton value) and the axis value.
struct InputEvent {
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        KeyDown,
        KeyUp,
        MouseMove,
        PadAdded,
        PadRemoved,
        PadAxisMoved,
        PadButtonDown,
        PadButtonUp
    };
    Kind kind = Kind::FingerDown;
    int fingerId = 0;
    Vector2 position{0.0f};
    KeyCode key = KeyCode::None;
    int pad = 0;
    int padControl = 0;
    float value = 0.0f;

    static InputEvent ForPad(Kind kind, int pad, int control = 0, float value = 0.0f) {
        InputEvent e;
        e.kind = kind;
        e.pad = pad;
        e.padControl = control;
        e.value = value;
        return e;
    }
};

class Input {
public:
    // Registers the per-frame update with the engine; harmless to call again.
    static void Install();
    // Forgets every finger, key, axis value and queued event (tests, between runs).
    static void Reset();

    // Fingers touching this frame, oldest press first; a finger that lifted this frame is still
    // listed once, with phase Ended.
    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetKey(KeyCode key);     // held this frame
    static bool GetKeyDown(KeyCode key); // went down this frame
    static bool GetKeyUp(KeyCode key);   // went up this frame
    // Mouse buttons 0 (left), 1 (right), 2 (middle), the same as keys Mouse0..Mouse2.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Last known pointer position of the mouse, pixels, bottom-left origin.
    static Vector2 mousePosition();
    // False until the mouse has moved or pressed over the window (headless runs, phones).
    static bool mousePresent();

    // "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W): -1 ... 1, easing
    // towards the keys at 3 units per second and back to 0 at 3 per second, snapping through 0 when
    // the direction reverses. "Jump" (Space): 0 or 1. Unknown names log once and read 0.
    static float GetAxis(std::string_view axisName);
    // The same axes without easing: -1, 0 or 1.
    static float GetAxisRaw(std::string_view axisName);

    // While captured (a full-screen advert over the game), every reading of this class answers as if
    // nothing touched or pressed: no touches, no keys, axes easing to 0, no mouse, controllers at
    // rest, so neither the widgets nor the game see the player. The overlay that captured reads the
    // real state below. Keys still held when the capture ends read as held again from the next frame
    // on; their presses during it are gone, also for the rest of the frame in which the capture ends.
    static void SetCaptured(bool on);
    static bool captured();
    static const std::vector<Touch>& CapturedTouches();
    static bool CapturedKeyDown(KeyCode key);
    // The back key (Escape or a controller's B) went down this frame, captured or not.
    static bool CapturedBackDown();

    // Game controllers, all connected ones together: an axis reads the value farthest from rest
    // among them, a button is held while any holds it. A controller pulled out drops everything it
    // held at once, so nothing it pressed stays pressed.
    static int padCount();
    static float GetPadAxis(PadAxis axis);
    static bool GetPadButton(PadButton button);
    static bool GetPadButtonDown(PadButton button); // went down this frame on any controller
    // The back key went down this frame: Escape (the phone's back button) or a controller's B.
    static bool BackDown();

    // Marks a key's press of this frame as taken, so later readers in the frame see no press (a
    // Return that pressed a focused button must not also act in the panel that button opens).
    static void UseKeyDown(KeyCode key);
    static void UsePadButtonDown(PadButton button);

    // For backends: queues a raw event for the next frame update.
    static void Enqueue(const InputEvent& event);
    // The per-frame update; the engine calls it through Install, tests may call it directly.
    static void Update(float deltaSeconds);
};
