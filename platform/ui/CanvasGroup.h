// Fades, locks or lets pointers through a whole branch of widgets at once: a panel's group can dim
// it, make its buttons inert, or make it transparent to fingers.
#pragma once

#include "platform/engine/Component.h"

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;         // multiplies the alpha of every widget below, 0..1
    bool interactable = true;   // false: no widget below answers pointers
    bool blocksRaycasts = true; // false: fingers pass through every widget below

    // Whether every group on the object and above it lets its widgets be used.
    static bool AllowInteraction(const GameObject* go);
};
