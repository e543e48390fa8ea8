#include "Engine/Platform/FramePacer.h"

#include <gtest/gtest.h>

#include "FakeClock.h"

using namespace Engine;

namespace {

constexpr double Start = 100;  // the fake clock's start
constexpr double Tick = 1.0 / 60.0;

TEST(FramePacer, SleepsUntilEachFrameIsDueAndMeasuresTheFrame) {
    FakeClock clock;
    FramePacer pacer(clock);
    EXPECT_DOUBLE_EQ(pacer.FrameTime(), Tick);  // the first frame has nothing to measure
    for (int frame = 1; frame <= 3; ++frame) {
        clock.Spend(0.005);
        pacer.EndFrame(60);
        ASSERT_EQ(clock.Sleeps.size(), static_cast<size_t>(frame));
        EXPECT_DOUBLE_EQ(clock.Sleeps.back(), Start + frame * Tick);
        EXPECT_NEAR(pacer.FrameTime(), Tick, 1e-9);
    }
}

TEST(FramePacer, LateWakeUpsDoNotSlowTheGameDown) {
    FakeClock clock;
    clock.Oversleep = 0.002;
    FramePacer pacer(clock);
    for (int frame = 1; frame <= 30; ++frame) {
        clock.Spend(0.004);
        pacer.EndFrame(60);
        // Due on the schedule, not a frame's length after the late wake-up.
        EXPECT_NEAR(clock.Sleeps.back(), Start + frame * Tick, 1e-9) << "frame " << frame;
    }
    EXPECT_NEAR(clock.Now() - Start, 30 * Tick + clock.Oversleep, 1e-9);
}

TEST(FramePacer, AnOverrunningFrameIsNotWaitedFor) {
    struct Case {
        const char* Name;
        double Work;     // the overrunning frame's work
        double NextDue;  // when the frame after it is due, from the start
    };
    const Case cases[] = {
        // Less than a frame late: the schedule holds and the next frame makes up for it.
        {"a little late", 0.025, 2 * Tick},
        // More than a frame late: the schedule starts again from now instead of rushing short frames.
        {"far behind", 0.100, 0.100 + Tick},
    };
    for (const auto& c : cases) {
        FakeClock clock;
        FramePacer pacer(clock);
        clock.Spend(c.Work);
        pacer.EndFrame(60);
        EXPECT_TRUE(clock.Sleeps.empty()) << c.Name;
        EXPECT_NEAR(pacer.FrameTime(), c.Work, 1e-9) << c.Name;
        clock.Spend(0.001);
        pacer.EndFrame(60);
        ASSERT_EQ(clock.Sleeps.size(), 1u) << c.Name;
        EXPECT_NEAR(clock.Sleeps.back(), Start + c.NextDue, 1e-9) << c.Name;
    }
}

TEST(FramePacer, NoTargetRateMeansNoWaitingAndANewRateStartsFromTheFrame) {
    FakeClock clock;
    FramePacer pacer(clock);
    for (int fps : {0, -1}) {
        clock.Spend(0.003);
        pacer.EndFrame(fps);
        EXPECT_TRUE(clock.Sleeps.empty()) << fps;
        EXPECT_NEAR(pacer.FrameTime(), 0.003, 1e-9) << fps;
    }
    clock.Spend(0.001);
    pacer.EndFrame(30);
    ASSERT_EQ(clock.Sleeps.size(), 1u);
    EXPECT_NEAR(clock.Sleeps[0], Start + 0.006 + 1.0 / 30, 1e-9);
    clock.Spend(0.001);
    pacer.EndFrame(60);
    EXPECT_NEAR(clock.Sleeps[1], clock.Sleeps[0] + Tick, 1e-9);
}

}  // namespace
