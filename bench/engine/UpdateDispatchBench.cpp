// The per-frame cost of dispatching Update to 10,000 live behaviours through the engine, against a
// plain loop of virtual calls over the same objects, both measured here in the same run.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
class Spinner : public Behaviour {
public:
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

double Seconds(auto&& fn, int repeats) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / repeats;
}
} // namespace

int main() {
    constexpr int kBehaviours = 10000;
    constexpr int kFrames = 400;
    Log::SetEcho(false);
    Engine& engine = Engine::Get();
    std::vector<Behaviour*> all;
    for (int i = 0; i < kBehaviours; ++i) all.push_back(GameObject::Create("S")->AddComponent<Spinner>());
    Time::SetTimeScale(0.0f); // no fixed steps: the frame is the update dispatch and the bookkeeping
    engine.Step(1.0 / 60.0); // Start runs once here

    auto plain = [&] {
        for (Behaviour* b : all) b->Update();
    };
    auto frame = [&] { engine.Step(1.0 / 60.0); };
    // interleave rounds so that drift on a shared machine hits both sides alike; keep the best of each
    double bestPlain = 1e9, bestEngine = 1e9;
    for (int round = 0; round < 7; ++round) {
        bestPlain = std::min(bestPlain, Seconds(plain, kFrames));
        bestEngine = std::min(bestEngine, Seconds(frame, kFrames));
    }
    std::printf("plain virtual loop: %.1f us per frame\n", bestPlain * 1e6);
    std::printf("engine frame:       %.1f us per frame\n", bestEngine * 1e6);
    std::printf("BENCH engine.update_dispatch_ratio %.2f x goal <= 1.5\n", bestEngine / bestPlain);
    return 0;
}
