// Input from code instead of a device: headless runs, tests and the automation console press
// fingers and keys through it, and the game sees them exactly as it would see the real ones, from
// the next frame on.
#pragma once

#include "platform/engine/Math.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

class ScriptedInput {
public:
    // A finger touches at `position` (pixels, bottom-left origin). Finger 0 stands for the mouse.
    static void PressFinger(int fingerId, Vector2 position);
    static void MoveFinger(int fingerId, Vector2 position);
    // Lifts the finger at `position`.
    static void ReleaseFinger(int fingerId, Vector2 position);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Moves the mouse pointer without pressing (hover).
    static void MoveMouse(Vector2 position);
    // A game controller by id: plugged in, pulled out, a stick or trigger moved, a button pressed.
    static void ConnectPad(int pad);
    static void DisconnectPad(int pad);
    static void MovePadAxis(int pad, PadAxis axis, float value);
    static void PressPadButton(int pad, PadButton button);
    static void ReleasePadButton(int pad, PadButton button);
};
