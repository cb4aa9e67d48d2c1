// The console's reach into widgets, input, the progress store and physics: one small
// function per need, so the command code reads the same whatever sits behind it.
#pragma once

#include "platform/engine/Math.h"

#include <optional>
#include <string>

class GameObject;

namespace bindings {
// Widgets. nullopt: the object has no widget of that kind.
std::optional<std::string> TextOf(GameObject* go);
std::optional<float> FillOf(GameObject* go);
std::optional<Color> ColorOf(GameObject* go);
std::optional<bool> InteractableOf(GameObject* go);
// The name of the widget the keyboard and controller focus is on; "none" while its ring is hidden.
std::string FocusedName();
// The screen point a finger would aim at; nullopt with a reason when the object is no widget.
std::optional<Vector2> CentreOf(GameObject* go, std::string& why);

// Scripted fingers by id: 0 is the mouse's, 1, 2, ... those of a touch screen.
void FingerDown(int finger, Vector2 at);
void FingerMove(int finger, Vector2 to);
void FingerUp(int finger, Vector2 at);

// Keys by name: "Escape", "Return", "Space", "LeftArrow", "A", ... false: unknown name.
bool KnownKey(const std::string& name);
void KeyDown(const std::string& name);
void KeyUp(const std::string& name);

// A scripted game controller by id; axes and buttons by name ("LeftX", "RightTrigger", "A", "Start").
bool KnownPadAxis(const std::string& name);
bool KnownPadButton(const std::string& name);
void PadPlug(int pad, bool connected);
void PadAxisTo(int pad, const std::string& axis, float value);
void PadButtonTo(int pad, const std::string& button, bool down);

// The progress store.
void SetPrefInt(const std::string& key, int value);
void SetPrefFloat(const std::string& key, float value);
// nullopt: absent; the bool says whether the stored value is an int (false: a float)
std::optional<std::pair<bool, double>> GetPref(const std::string& key);

// Physics: stops the object's body after a teleport, if it has one.
void ClearVelocities(GameObject* go);
} // namespace bindings
