// autopark: an Autopilot on an object of its own for the length of the command.
#include "devtools/autopilot/AutopilotCommands.h"

#include "devtools/autopilot/Autopilot.h"
#include "devtools/console/CommandTable.h"
#include "devtools/console/ValueParsing.h"
#include "gameplay/GamePlayManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeInfo.h"

#include <cstdio>

namespace {
constexpr double kDefaultSeconds = 120.0;

// Runs the game frame by frame from inside the command until the pilot is done or the frame budget
// runs out. Bad arguments and a missing gameplay scene are turned away before the holder object is
// created.
CommandOutcome Autopark(CommandCall& call) {
    const auto& a = call.args;
    // Arguments count from index 1: in `autopark within 30`, a[1] is `within` and a[2] is `30`.
    if (call.argc() != 0 && !(call.argc() == 2 && a[1].text == "within")) return call.Usage();
    auto s = call.argc() == 2 ? values::ParseSeconds(a[2].text) : values::Parsed<double>{kDefaultSeconds};
    if (!s) return call.BadValue(s.error);
    if (*s <= 0) return call.BadValue("it needs more than 0 seconds");
    if (!GamePlayManager::instance) return {2, "autopark needs a running gameplay scene"};
    GameObject* holder = GameObject::Create("autopilot");
    auto* pilot = holder->AddComponent<Autopilot>();
    for (long f = FramesFor(*s); f > 0 && !pilot->done(); --f)
        call.runFrames(1);
    // Copied before the holder is destroyed, since the report lives inside its component.
    const AutopilotReport r = pilot->report;
    Object::Destroy(holder);
    char figures[160];
    std::snprintf(figures, sizeof figures, "%d hurdle contact(s), %d plan(s), %.1f ms planning",
                  r.hurdleContacts, r.plans, r.planMsTotal);
    // A failed drive and a spent budget both end here; the second has no failure text, so it reads
    // `still driving`.
    if (!r.solved)
        return {1, "autopark: not parked within " + ToString(Value(static_cast<float>(*s))) + " s (" +
                       (r.failed ? r.failure : std::string("still driving")) + "); " + figures};
    char took[32];
    std::snprintf(took, sizeof took, "%.2f", r.seconds);
    call.print(std::string("autopark: parked in ") + took + " s, " + figures);
    return {};
}
} // namespace

void RegisterAutopilotCommands(CommandTable& table) {
    table.Add({"autopark", "[within SECONDS]", Autopark});
}
