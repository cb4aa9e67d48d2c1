// Canvas groups: the walk up the hierarchy that a widget outside the frame's layout pass needs.
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

bool CanvasGroup::AllowInteraction(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (!g->interactable) return false;
    return true;
}
