// Scripted input: thin wrappers that queue the same raw events a device backend would.
#include "platform/input/ScriptedInput.h"

#include "platform/input/Input.h"

// Each call packs its arguments into one InputEvent and hands it to Input::Enqueue; no state is
// kept here, so the caller must pair each press with its own release. Pressing finger 0 queues
// only the finger event, whereas a real left click in SdlInput also queues MouseMove and a Mouse0
// key event, so a script that needs those adds MoveMouse and PressKey.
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
    // The 0 and {} fill fingerId and position so that key lands in the fourth member; reordering
    // InputEvent's members would break this.
    Input::Enqueue({InputEvent::Kind::KeyDown, 0, {}, key});
}

void ScriptedInput::ReleaseKey(KeyCode key) {
    Input::Enqueue({InputEvent::Kind::KeyUp, 0, {}, key});
}

void ScriptedInput::MoveMouse(Vector2 position) {
    Input::Enqueue({InputEvent::Kind::MouseMove, 0, position});
}

void ScriptedInput::ConnectPad(int pad) {
    Input::Enqueue(InputEvent::ForPad(InputEvent::Kind::PadAdded, pad));
}

void ScriptedInput::DisconnectPad(int pad) {
    Input::Enqueue(InputEvent::ForPad(InputEvent::Kind::PadRemoved, pad));
}

void ScriptedInput::MovePadAxis(int pad, PadAxis axis, float value) {
    Input::Enqueue(InputEvent::ForPad(InputEvent::Kind::PadAxisMoved, pad, static_cast<int>(axis), value));
}

void ScriptedInput::PressPadButton(int pad, PadButton button) {
    Input::Enqueue(InputEvent::ForPad(InputEvent::Kind::PadButtonDown, pad, static_cast<int>(button)));
}

void ScriptedInput::ReleasePadButton(int pad, PadButton button) {
    Input::Enqueue(InputEvent::ForPad(InputEvent::Kind::PadButtonUp, pad, static_cast<int>(button)));
}
