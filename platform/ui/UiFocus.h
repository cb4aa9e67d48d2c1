// The focus of keyboard and controller players: the arrow keys or a controller's d-pad move it from
// widget to widget and Return or the controller's A presses the focused one; a ring drawn over
// everything shows where it is. It stays out of a finger's way: nothing shows until a navigation
// key is used, and the next finger on the screen hides the ring again.
//
// The widgets it visits are the interactable, navigable selectables a finger could press at their
// centre right now (shown, not covered by a panel or a list above them), outside any NoKeyFocus
// part of the screen. Where there are none (a screen whose arrow keys drive the car) it takes no key.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Rect.h"

#include <optional>
#include <vector>

class Selectable;

// Widgets under the object that carries this never take the focus, and the keys pass them by.
class NoKeyFocus : public Behaviour {
    PARKYARD_BEHAVIOUR(NoKeyFocus)
};

// How the ring looks: a band of `color` round the widget, `gap` reference units out from its edge
// and `thickness` wide, edged outside by a thin `shadow` so it reads on light and dark alike.
struct FocusRingLook {
    Color color{1, 1, 1, 1};
    Color shadow{0, 0, 0, 0.6f};
    float gap = 6.0f;
    float thickness = 6.0f;
};

enum class FocusMove { Up, Down, Left, Right };

class UiFocus {
public:
    static void SetRingLook(const FocusRingLook& look);
    // The focused widget while the ring shows, else nullptr.
    static Selectable* focused();

    // The frame's keys; the UI's frame step runs it after the pointer routing.
    static void Process();
    // Adds the ring over the focused widget to the end of `list` (drawn last, over everything).
    static void AddRing(UiDrawList& list);
    // Hides the ring and forgets the focus (tests, between runs).
    static void Reset();

    // The widget to go to from `from` in `move`, among the centres of the candidates (screen
    // pixels, y up): the nearest one ahead of it, a sideways step counting four times; -1 when none lies
    // that way. With `from` -1 the first in reading order: the topmost, then the leftmost.
    static int Next(const std::vector<Vector2>& centres, int from, std::optional<FocusMove> move);
};
