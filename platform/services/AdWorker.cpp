/*
 * Scheduled jobs wait in a list that belongs to the main thread, and Pump moves the ones that have
 * fallen due into a queue shared with the worker under the mutex. Two running counts join the
 * threads: Pump notes the total handed over so far and blocks until the count of finished jobs
 * reaches it. Where no thread was started, Pump runs the due jobs itself.
 */
#include "platform/services/AdWorker.h"

#include "platform/engine/BrowserPage.h"
#include "platform/engine/Time.h"
#include "platform/services/MainThreadQueue.h"

#include <algorithm>

AdWorker& AdWorker::Get() {
    static AdWorker worker;
    // The initializer runs once, after the worker is built, so the frame source is registered a
    // single time however often Get is called.
    static bool hooked = [] {
        MainThreadQueue::Get().AddFrameSource([] { worker.Pump(Time::unscaledTime()); });
        return true;
    }();
    (void)hooked;
    return worker;
}

AdWorker::AdWorker() {
    // the browser build has one thread: the jobs run on it, inside Pump, in the same order
    if (BrowserPage::kThreads) thread_ = std::thread([this] { Run(); });
}

AdWorker::~AdWorker() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdWorker::Schedule(double delaySeconds, std::function<void()> job) {
    if (!job) return;
    // The due time counts from the last pumped clock: 0.5 s scheduled at 10.0 falls due at 10.5. A
    // negative delay counts as 0, and even then the job waits for the next Pump.
    scheduled_.push_back({now_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(job)});
}

void AdWorker::Pump(double now) {
    now_ = now;
    std::vector<Job> due;
    // The tolerance absorbs rounding: 0.1 + 0.2 gives slightly more than 0.3, and would otherwise
    // miss a clock of 0.3 by a frame.
    auto firstLater = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                            [this](const Job& j) { return j.due <= now_ + 1e-9; });
    due.assign(std::make_move_iterator(scheduled_.begin()), std::make_move_iterator(firstLater));
    // Due jobs leave the list before they run, so a job that schedules another during an inline
    // run does not disturb this loop.
    scheduled_.erase(scheduled_.begin(), firstLater);
    if (due.empty()) return;
    std::sort(due.begin(), due.end(),
              [](const Job& a, const Job& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    if (!thread_.joinable()) {
        for (Job& j : due) {
            j.work();
            j.work = nullptr;
        }
        return;
    }
    uint64_t target = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Job& j : due)
            handed_.push_back(std::move(j.work));
        handedCount_ += due.size();
        // The counts are never set back: with 5 jobs handed over earlier and 3 now, the target is
        // 8.
        target = handedCount_;
    }
    wake_.notify_one();
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition is tested before sleeping, so a worker that has already finished is not waited
    // for.
    done_.wait(lock, [&] { return finishedCount_ >= target; });
}

void AdWorker::Reset() {
    scheduled_.clear();
    now_ = 0.0;
}

void AdWorker::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !handed_.empty(); });
        // Stopping takes effect only on an empty queue, so jobs already handed over still run
        // before the destructor's join returns.
        if (handed_.empty() && stopping_) return;
        std::function<void()> work = std::move(handed_.front());
        handed_.pop_front();
        // The job runs unlocked, which lets the main thread take the mutex meanwhile.
        lock.unlock();
        work();
        work = nullptr; // whatever the job holds goes on this thread, before the main thread goes on
        lock.lock();
        ++finishedCount_;
        done_.notify_all();
    }
}
