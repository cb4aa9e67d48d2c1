// The thread that plays the advert networks' side in this process: a load's answer, an advert's
// opening, its reward and its close are worked out here, as a phone's networks do on threads of
// their own, and their notifications are posted to MainThreadQueue.
//
// Work is due on the advert clock, the engine's unscaled time: a load of 0.5 s answers half a second
// later even while the game's time stands still under a panel or an advert. Each frame, before the
// queue drains, the main thread hands the worker what has fallen due and waits until the worker has
// posted its notifications, so a headless run (fixed frames) sees every answer at the same frame
// every time, however the threads are scheduled.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class AdWorker {
public:
    // The process's worker; started on first use and hooked into the main-thread queue's frame.
    static AdWorker& Get();
    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    // Main thread. Runs `job` on the worker once the advert clock has advanced `delaySeconds` past
    // now; jobs due at the same moment run in the order they were scheduled.
    void Schedule(double delaySeconds, std::function<void()> job);
    // Main thread. Moves the clock to `now`, hands the jobs due by then to the worker and waits until
    // it has run them.
    void Pump(double now);
    double now() const { return now_; }
    // Main thread. Drops every waiting job and sets the clock back to 0 (tests, between runs).
    void Reset();
    // Whether the calling thread is the worker (tests check where work ran); without threads (the
    // browser build) the jobs run on the main thread inside Pump.
    bool OnWorker() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    struct Job {
        double due;
        uint64_t order;
        std::function<void()> work;
    };
    void Run();

    // main thread only
    double now_ = 0.0;
    uint64_t nextOrder_ = 0;
    std::vector<Job> scheduled_;

    // shared with the worker, under mutex_
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::function<void()>> handed_;
    uint64_t handedCount_ = 0;
    uint64_t finishedCount_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};
