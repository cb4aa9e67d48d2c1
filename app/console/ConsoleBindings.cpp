// Console bindings: stand-ins until the widget, input, store and physics layers are wired in.
#include "app/console/ConsoleBindings.h"

namespace bindings {
std::optional<std::string> TextOf(GameObject*) { return std::nullopt; }
std::optional<float> FillOf(GameObject*) { return std::nullopt; }
std::optional<Color> ColorOf(GameObject*) { return std::nullopt; }
std::optional<bool> InteractableOf(GameObject*) { return std::nullopt; }
std::optional<Vector2> CentreOf(GameObject*, std::string& why) {
    why = "no widgets in this build";
    return std::nullopt;
}
void FingerDown(Vector2) {}
void FingerMove(Vector2) {}
void FingerUp(Vector2) {}
bool KnownKey(const std::string&) { return false; }
void KeyDown(const std::string&) {}
void KeyUp(const std::string&) {}
void SetPrefInt(const std::string&, int) {}
void SetPrefFloat(const std::string&, float) {}
std::optional<std::pair<bool, double>> GetPref(const std::string&) { return std::nullopt; }
void ClearVelocities(GameObject*) {}
bool Screenshot(const std::string&) { return false; }
} // namespace bindings
