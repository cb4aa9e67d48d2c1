// The UI's engine module. The draw list goes to SubmitUiDrawList, which the renderer defines (and a
// headless build drops).
#include "platform/ui/UiSystem.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFocus.h"

namespace {
class UiModule : public EngineModule {
public:
    void BeforeUpdate() override {
        EventSystem::Process();
        UiFocus::Process();
    }
    void Render() override {
        if (UiDrawListWanted()) SubmitUiDrawList(UiSystem::BuildDrawList());
    }
};
} // namespace

void UiSystem::Install() {
    Input::Install(); // first, so routing sees this frame's fingers
    static UiModule module;
    Engine::Get().AddModule(&module);
}

UiDrawList UiSystem::BuildDrawList() {
    CanvasWalk walk = CanvasWalk::Collect();
    for (Selectable* s : walk.selectables)
        s->ApplyTint();
    UiDrawList list;
    list.items.reserve(walk.graphics.size());
    for (const CanvasWalk::Node& n : walk.graphics)
        n.graphic->Draw(list, n.layout, n.alpha);
    UiFocus::AddRing(list);
    return list;
}
