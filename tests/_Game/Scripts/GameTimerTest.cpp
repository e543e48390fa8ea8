/*
 * Checks a countdown timer without scene or frames: time passes only through explicit steps, and
 * the remaining seconds decide both the timeout and the stars.
 */
#include "_Game/Scripts/GameTimer.h"

#include <gtest/gtest.h>

namespace {

using Game::GameTimer;

TEST(GameTimerTest, StartsAtItsLimitOrThreeHundredSeconds) {
    const std::pair<int, float> cases[] = {{0, 300}, {-5, 300}, {90, 90}, {1, 1}};
    for (const auto& [limit, start] : cases) EXPECT_EQ(GameTimer(limit).RemainTime(), start) << limit;
}

TEST(GameTimerTest, StepStopsAtZeroAndRaisesANegativeTimer) {
    GameTimer timer(300);
    timer.Step(0.5f);
    EXPECT_FLOAT_EQ(timer.RemainTime(), 299.5f);
    EXPECT_FALSE(timer.IsTimeout());
    timer.Step(1000);
    EXPECT_EQ(timer.RemainTime(), 0);
    EXPECT_TRUE(timer.IsTimeout());

    GameTimer shortened(10);
    shortened.ExtendTime(-25);
    EXPECT_FLOAT_EQ(shortened.RemainTime(), -15);
    EXPECT_TRUE(shortened.IsTimeout());
    // Extending does not clamp, so 10 - 25 leaves -15. Even a step of zero lifts that to 0, and
    // the next 40 seconds then count in full instead of leaving 25.
    shortened.Step(0);
    EXPECT_EQ(shortened.RemainTime(), 0);
    shortened.ExtendTime(40);
    EXPECT_FLOAT_EQ(shortened.RemainTime(), 40);
}

TEST(GameTimerTest, StarsAreThirtySecondBlocksBegun) {
    const std::pair<float, int> cases[] = {{300, 10}, {31, 2}, {30, 1}, {0.5f, 1}, {0, 0}, {299.9f, 10}, {60.01f, 3}};
    for (const auto& [remain, stars] : cases) {
        GameTimer timer(1);
        // The timer starts at 1, so adding remain - 1 leaves exactly the wanted time.
        timer.ExtendTime(remain - 1);
        EXPECT_EQ(timer.ConvertRemainTimeToStarNum(), stars) << remain;
    }
}

}  // namespace
