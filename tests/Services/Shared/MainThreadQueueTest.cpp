/*
 * Checks the queue that brings callbacks into a later frame of the main loop, counted either in
 * frames or in real seconds. A post only stores the callback; it runs in the frame update of the
 * frame it is due in, together with others due then, in the order they were posted.
 */
#include "Services/Shared/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Engine/Time.h"
#include "Services/Support/ServicesTest.h"

namespace {

using Services::MainThreadQueue;

class MainThreadQueueTest : public ServicesTest {};

TEST_F(MainThreadQueueTest, CallbacksComeInALaterFrameInTheFrameUpdateAndInPostOrder) {
    std::vector<std::pair<int, int64_t>> ran;
    auto record = [&ran](int id) {
        // The id is captured by value, since the parameter is gone when the callback runs.
        return [&ran, id] {
            EXPECT_EQ(Engine::Time::CurrentPhase(), Engine::FramePhase::FrameUpdate);
            ran.emplace_back(id, Engine::Time::FrameCount());
        };
    };
    MainThreadQueue::PostFrames(0, record(1));  // at least the next frame
    MainThreadQueue::PostFrames(2, record(2));
    MainThreadQueue::PostFrames(1, record(3));
    EXPECT_TRUE(ran.empty());
    Step(3);
    // Callback 3 was posted after 2 but is due a frame earlier. Callbacks 1 and 3 share frame 1
    // and keep their post order.
    EXPECT_EQ(ran, (std::vector<std::pair<int, int64_t>>{{1, 1}, {3, 1}, {2, 2}}));
}

TEST_F(MainThreadQueueTest, TimedCallbacksCountRealTimeAlsoWhileTheGameStandsStill) {
    driver.SetFrameTime(0.25);
    Engine::Time::SetTimeScale(0);
    int64_t ranAt = -1;
    MainThreadQueue::PostAfter(1.0, [&ranAt] { ranAt = Engine::Time::FrameCount(); });
    // Three frames of 0.25 s make 0.75 s, and the fourth reaches exactly 1.0. The time scale of 0
    // does not hold the queue back.
    Step(3);
    EXPECT_EQ(ranAt, -1);
    Step();
    EXPECT_EQ(ranAt, 4);
}

TEST_F(MainThreadQueueTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    bool second = false;
    // Posted first on purpose, so that an exception leaving the queue would keep the second
    // callback from running.
    MainThreadQueue::PostFrames(1, [] { throw std::runtime_error("card broke"); });
    MainThreadQueue::PostFrames(1, [&second] { second = true; });
    Step();
    EXPECT_TRUE(second);
    EXPECT_TRUE(log.Contains("card broke"));
}

TEST_F(MainThreadQueueTest, AFreshEngineDropsWhatIsPending) {
    bool ran = false;
    MainThreadQueue::PostFrames(1, [&ran] { ran = true; });
    Engine::Runtime::Reset();
    Step(2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(MainThreadQueue::PendingCount(), 0);
}

}  // namespace
