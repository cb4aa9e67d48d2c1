/*
 * Steps the engine by its fixed headless frame, unless the engine already has a quit request.
 */
#include "app/console/FrameDriver.h"

#include "platform/engine/Engine.h"

void HeadlessFrames::Step() {
    if (!Ended()) Engine::Get().Step(Engine::kHeadlessFrame);
}

std::optional<std::string> HeadlessFrames::Ended() const {
    if (Engine::Get().quitRequested()) return "the game quit";
    return std::nullopt;
}
