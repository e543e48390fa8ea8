/*
 * Checks the level countdown: a step longer than the time left ends at exactly zero, which is the
 * timeout.
 */
#include "_Game/Scripts/Data/LevelLogic.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelLogicTest, CountsDownAndStopsAtZero) {
    Game::LevelLogic logic(1.0f);
    EXPECT_FALSE(logic.IsTimeout());
    logic.Step(0.75f);
    EXPECT_FLOAT_EQ(logic.RemainTime(), 0.25f);
    EXPECT_FALSE(logic.IsTimeout());
    logic.Step(0.5f);
    EXPECT_EQ(logic.RemainTime(), 0.0f);
    EXPECT_TRUE(logic.IsTimeout());
}

}  // namespace
