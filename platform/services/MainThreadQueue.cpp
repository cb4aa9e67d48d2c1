// The queue's lock is held only to move work in or out, never while work runs, so a handler may post
// again (it runs at the next drain) and a network thread is never kept waiting on game code.
#include "platform/services/MainThreadQueue.h"

#include "platform/engine/Engine.h"

namespace {
class DrainAtFrameStart : public EngineModule {
public:
    void BeginFrame() override { MainThreadQueue::Get().RunFrame(); }
};
} // namespace

MainThreadQueue& MainThreadQueue::Get() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(waiting_);
    }
    for (std::function<void()>& work : batch)
        work();
    return batch.size();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_.size();
}

void MainThreadQueue::Clear() {
    std::vector<std::function<void()>> dropped;
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(waiting_);
}

void MainThreadQueue::Install() {
    static DrainAtFrameStart module;
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::Get().AddModule(&module);
}

void MainThreadQueue::AddFrameSource(std::function<void()> source) {
    if (source) sources_.push_back(std::move(source));
}

void MainThreadQueue::AddFrameFinisher(std::function<void()> finisher) {
    if (finisher) finishers_.push_back(std::move(finisher));
}

size_t MainThreadQueue::RunFrame() {
    for (const std::function<void()>& source : sources_)
        source();
    size_t ran = Drain();
    for (const std::function<void()>& finisher : finishers_)
        finisher();
    return ran;
}
