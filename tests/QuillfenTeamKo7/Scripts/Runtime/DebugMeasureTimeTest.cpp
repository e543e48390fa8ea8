#include <gtest/gtest.h>

#include "QuillfenTeamKo7/Scripts/Runtime/DebugMeasureTime.h"

// The stopwatch is compiled out of every build: a start leaves nothing behind.
TEST(DebugMeasureTimeTest, CallsCompileToNothing) {
    QuillfenTeamKo7::DebugMeasureTime::StartTimer();
    QuillfenTeamKo7::DebugMeasureTime::FinishTimer("load");
    EXPECT_EQ(QuillfenTeamKo7::DebugMeasureTime::StartTime(), 0.0f);
}
