// Console bindings onto the widget, input, store and physics layers.
#include "app/console/ConsoleBindings.h"

#include "platform/engine/GameObject.h"
#include "platform/input/KeyCode.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFocus.h"

namespace bindings {

// Reads the Text on `go`, which must not be null: no lookup here checks it. An empty text comes
// back as an engaged optional holding "", so it stays distinct from nullopt.
std::optional<std::string> TextOf(GameObject* go) {
    if (auto* t = go->GetComponent<Text>()) return t->text;
    return std::nullopt;
}

std::optional<float> FillOf(GameObject* go) {
    if (auto* i = go->GetComponent<Image>()) return i->fillAmount();
    return std::nullopt;
}

std::optional<Color> ColorOf(GameObject* go) {
    if (auto* g = go->GetComponent<Graphic>()) return g->color;
    return std::nullopt;
}

// The optional carries two answers: a disabled widget gives an engaged optional holding false.
// Testing the optional itself only tells whether a Selectable exists; the state needs the value
// inside.
std::optional<bool> InteractableOf(GameObject* go) {
    if (auto* s = go->GetComponent<Selectable>()) return s->IsInteractable();
    return std::nullopt;
}

std::string FocusedName() {
    Selectable* s = UiFocus::focused();
    return s ? s->gameObject()->name : "none";
}

std::optional<Vector2> CentreOf(GameObject* go, std::string& why) {
    return EventSystem::ScreenCentreOf(go, why);
}

void FingerDown(int finger, Vector2 at) {
    ScriptedInput::PressFinger(finger, at);
}
void FingerMove(int finger, Vector2 to) {
    ScriptedInput::MoveFinger(finger, to);
}
void FingerUp(int finger, Vector2 at) {
    ScriptedInput::ReleaseFinger(finger, at);
}

bool KnownKey(const std::string& name) {
    return KeyCodeFromName(name).has_value();
}
// An unknown name presses nothing and reports nothing. KnownKey does the same lookup, so a caller
// that must report a bad name asks it first.
void KeyDown(const std::string& name) {
    if (auto k = KeyCodeFromName(name)) ScriptedInput::PressKey(*k);
}
void KeyUp(const std::string& name) {
    if (auto k = KeyCodeFromName(name)) ScriptedInput::ReleaseKey(*k);
}

bool KnownPadAxis(const std::string& name) {
    return PadAxisFromName(name).has_value();
}
bool KnownPadButton(const std::string& name) {
    return PadButtonFromName(name).has_value();
}
void PadPlug(int pad, bool connected) {
    if (connected)
        ScriptedInput::ConnectPad(pad);
    else
        ScriptedInput::DisconnectPad(pad);
}
// The value is passed on unclamped; an unknown axis name is silently ignored.
void PadAxisTo(int pad, const std::string& axis, float value) {
    if (auto a = PadAxisFromName(axis)) ScriptedInput::MovePadAxis(pad, *a, value);
}
void PadButtonTo(int pad, const std::string& button, bool down) {
    // The name is resolved before the branch, so an unknown button is neither pressed nor
    // released.
    auto b = PadButtonFromName(button);
    if (!b) return;
    if (down)
        ScriptedInput::PressPadButton(pad, *b);
    else
        ScriptedInput::ReleasePadButton(pad, *b);
}

void SetPrefInt(const std::string& key, int value) {
    ProgressStore::SetInt(key, value);
}
void SetPrefFloat(const std::string& key, float value) {
    ProgressStore::SetFloat(key, value);
}

std::optional<std::pair<bool, double>> GetPref(const std::string& key) {
    // The type is asked first because the getters' fallback of 0 would make an absent key look
    // like a stored 0. A stored int 3 gives {true, 3.0}. A float is widened, so 0.1 written by
    // SetPrefFloat reads back as about 0.1000000015 and does not equal the double 0.1.
    switch (ProgressStore::KeyType(key)) {
    case ProgressStore::StoredType::Int:
        return std::pair<bool, double>{true, ProgressStore::GetInt(key, 0)};
    case ProgressStore::StoredType::Float:
        return std::pair<bool, double>{false, ProgressStore::GetFloat(key, 0)};
    case ProgressStore::StoredType::None:
        break;
    }
    return std::nullopt;
}

void ClearVelocities(GameObject* go) {
    // The search takes in parents, so naming a child part stops the body that carries it.
    if (auto* body = go->GetComponentInParent<Rigidbody>()) {
        body->SetVelocity(Vector3(0.0f));
        // Spin is separate from linear motion and would carry on if only the velocity were zeroed.
        body->SetAngularVelocity(Vector3(0.0f));
    }
}
} // namespace bindings
