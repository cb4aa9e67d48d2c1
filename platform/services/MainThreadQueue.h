// The hand-over from the threads an advert or analytics network calls back on to the game's main
// thread. A network posts its notification here from any thread; the frame drains the queue once, at
// the start of the frame and whatever the time scale, so every game handler runs on the main thread
// between frames of game code, never beside it.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

class MainThreadQueue {
public:
    // The process's queue.
    static MainThreadQueue& Get();

    // Any thread. `work` runs at the next drain, after everything posted before it.
    void Post(std::function<void()> work);
    // Main thread. Runs what was posted before the call, in order; what those post in turn waits for
    // the next drain, so a handler that posts again cannot hold the frame. Answers how many ran.
    size_t Drain();
    size_t Pending() const;
    // Drops everything waiting (tests, between runs).
    void Clear();

    // Makes the engine drain the queue at the start of every frame; harmless to call again.
    static void Install();
    // Main thread. Runs `source` just before each frame's drain, so a network simulated in this
    // process can hand over what fell due in time for that drain.
    void AddFrameSource(std::function<void()> source);
    // Main thread. Runs `finisher` just after each frame's drain, before the frame's time is taken.
    void AddFrameFinisher(std::function<void()> finisher);
    // The frame's turn: the sources, the drain, the finishers.
    size_t RunFrame();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> waiting_;
    std::vector<std::function<void()>> sources_;
    std::vector<std::function<void()>> finishers_;
};
