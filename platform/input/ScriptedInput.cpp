// Scripted input: thin wrappers that queue the same raw events a device backend would.
#include "platform/input/ScriptedInput.h"

#include "platform/input/Input.h"

void ScriptedInput::PressFinger(int fingerId, Vector2 position) {
    Input::Enqueue({InputEvent::Kind::FingerDown, fingerId, position});
}

void ScriptedInput::MoveFinger(int fingerId, Vector2 position) {
    Input::Enqueue({InputEvent::Kind::FingerMove, fingerId, position});
}

void ScriptedInput::ReleaseFinger(int fingerId, Vector2 position) {
    Input::Enqueue({InputEvent::Kind::FingerUp, fingerId, position});
}

void ScriptedInput::PressKey(KeyCode key) {
    Input::Enqueue({InputEvent::Kind::KeyDown, 0, {}, key});
}

void ScriptedInput::ReleaseKey(KeyCode key) {
    Input::Enqueue({InputEvent::Kind::KeyUp, 0, {}, key});
}

void ScriptedInput::MoveMouse(Vector2 position) {
    Input::Enqueue({InputEvent::Kind::MouseMove, 0, position});
}
