// The hand-over from network threads to the main thread: what is posted from any thread runs at the
// next drain, on the draining thread, in each poster's order; work posted while draining waits for
// the next drain. Run under ThreadSanitizer by `make tsan`.
#include "AdsFixture.h"

#include <atomic>
#include <vector>

namespace {
TEST_F(AdsTest, WorkPostedFromManyThreadsRunsOnTheDrainingThreadInEachPostersOrder) {
    constexpr int kThreads = 4, kEach = 500;
    constexpr size_t kAll = static_cast<size_t>(kThreads) * kEach;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<bool> wrongThread{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                MainThreadQueue::Get().Post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) wrongThread = true;
                    seen[t].push_back(i);
                });
        });
    size_t ran = 0;
    // drain while the posters are still at it, as frames do
    while (ran < kAll) {
        ran += MainThreadQueue::Get().Drain();
        if (ran < kAll) std::this_thread::yield();
    }
    for (std::thread& p : posters)
        p.join();
    EXPECT_FALSE(wrongThread);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(seen[t][i], i);
    }
}

TEST_F(AdsTest, WorkPostedByAHandlerWaitsForTheNextDrain) {
    int second = 0;
    MainThreadQueue::Get().Post([&] { MainThreadQueue::Get().Post([&] { ++second; }); });
    EXPECT_EQ(MainThreadQueue::Get().Drain(), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(MainThreadQueue::Get().Pending(), 1u);
    MainThreadQueue::Get().Drain();
    EXPECT_EQ(second, 1);
}

TEST_F(AdsTest, TheFrameDrainsTheQueueEvenWhileGameTimeStandsStill) {
    Time::SetTimeScale(0.0f);
    bool ran = false;
    std::thread([&] { MainThreadQueue::Get().Post([&] { ran = true; }); }).join();
    Engine::Get().RunFrames(1);
    EXPECT_TRUE(ran);
}

TEST_F(AdsTest, WorkerJobsRunOnTheWorkerAndTheirNotificationsOnTheMainThreadWhenDue) {
    std::atomic<bool> jobOnWorker{false};
    bool notifiedOnMain = false;
    double notifiedAt = -1;
    AdWorker::Get().Schedule(0.25, [&] {
        jobOnWorker = AdWorker::Get().OnWorker();
        MainThreadQueue::Get().Post([&] {
            notifiedOnMain = std::this_thread::get_id() == mainThread;
            notifiedAt = Time::unscaledTime();
        });
    });
    RunSeconds(0.2);
    EXPECT_EQ(notifiedAt, -1) << "answered before its latency";
    RunSeconds(0.2);
    EXPECT_TRUE(jobOnWorker);
    EXPECT_TRUE(notifiedOnMain);
    // due at 0.25 s: heard at the start of the first frame that begins at or after it (the 16th of
    // 1/60 s), the same frame every run
    EXPECT_NEAR(notifiedAt, 0.25, 1e-6);
}
} // namespace
