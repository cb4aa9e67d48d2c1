// Routes fingers to widgets. Each frame, after the input update, a finger that goes down is sent to
// the topmost widget under it that takes pointers (canvases by sorting order, then hierarchy order);
// hidden widgets, widgets covered by another graphic and non-interactable ones get nothing. The
// widget a finger went down on gets its release and its drag, wherever the finger is by then, and a
// click when the finger lifts over it again.
#pragma once

#include "platform/engine/Math.h"

#include <optional>
#include <string>

class CanvasWalk;
class GameObject;

class EventSystem {
public:
    // Pixels a finger must travel before a press becomes a drag.
    static float dragThreshold();
    static void SetDragThreshold(float pixels);

    // The object of the topmost graphic that takes pointers at a screen point, or nullptr.
    static GameObject* RaycastAt(Vector2 screenPoint);
    // The same within a walk already taken this frame.
    static GameObject* RaycastIn(const CanvasWalk& walk, Vector2 screenPoint);
    // The centre of an object's rectangle on screen, where a scripted finger aims. nullopt, with the
    // reason in `why`, when the object has no rectangle or is not shown.
    static std::optional<Vector2> ScreenCentreOf(GameObject* go, std::string& why);

    // This frame's routing; the UI's frame step runs it right after the input update.
    static void Process();
    // Forgets every finger in flight (tests, between runs).
    static void Reset();
};
