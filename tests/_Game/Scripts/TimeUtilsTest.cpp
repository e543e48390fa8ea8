/*
 * Checks time helpers built around a game day that starts at 05:00: the latest such start for a
 * given time, the number of starts between a stored time and now, and the short label of a
 * remaining span. Each test walks a table of inputs and expected results. Those that depend on the
 * current time replace the clock for as long as they run.
 */
#include "_Game/Scripts/TimeUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Engine::DateTime;
using Engine::TimeSpan;
using Game::TimeUtils;

// Pins the device clock for one test.
class PinnedClock {
public:
    // The clock is shared by the whole process, so two pins must not overlap. The callback keeps
    // its own copy of the time.
    explicit PinnedClock(DateTime now) {
        DateTime::SetClock([now] { return now; });
    }
    // Also runs when a test returns early, so the pinned time does not reach the next test.
    ~PinnedClock() { DateTime::SetClock({}); }
};

struct Am5Case {
    DateTime Time;
    DateTime Expected;
};

// Before 05:00 the previous day's start counts, and 05:00 itself already belongs to the new day.
// For example, 04:59:59 on March 10 gives March 9, and 05:00:00 gives March 10.
TEST(TimeUtilsTest, GameDayStartsAtFiveInTheMorning) {
    const Am5Case cases[] = {
        {DateTime(2024, 3, 10, 4, 59, 59), DateTime(2024, 3, 9, 5, 0, 0)},
        {DateTime(2024, 3, 10, 4, 59, 59).Add(TimeSpan(9'999'999)), DateTime(2024, 3, 9, 5, 0, 0)},
        {DateTime(2024, 3, 10, 5, 0, 0), DateTime(2024, 3, 10, 5, 0, 0)},
        {DateTime(2024, 3, 10, 23, 59, 59), DateTime(2024, 3, 10, 5, 0, 0)},
        {DateTime(2024, 3, 1, 0, 0, 0), DateTime(2024, 2, 29, 5, 0, 0)},  // back over a leap day
        {DateTime(2025, 1, 1, 2, 0, 0), DateTime(2024, 12, 31, 5, 0, 0)},
        // Nothing lies before the first representable day, so its early hours stay on it.
        {DateTime::MinValue(), DateTime(1, 1, 1, 5, 0, 0)},
        {DateTime(1, 1, 1, 4, 0, 0), DateTime(1, 1, 1, 5, 0, 0)},
        {DateTime(1, 1, 2, 4, 0, 0), DateTime(1, 1, 1, 5, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtils::GetLastAm5Time(c.Time), c.Expected)
            << c.Time.ToString() << " gave " << TimeUtils::GetLastAm5Time(c.Time).ToString();
    }
}

struct CrossedCase {
    DateTime From;
    int32_t Expected;
};

// Both times are taken back to their 05:00 start and the whole days between them are counted. Now
// becomes March 10, so noon on March 8 gives 2 and 09:00 on March 13 gives -3.
TEST(TimeUtilsTest, CountsFiveOClockBoundariesUpToNow) {
    PinnedClock clock(DateTime(2024, 3, 10, 6, 0, 0));
    const CrossedCase cases[] = {
        {DateTime(2024, 3, 10, 5, 30, 0), 0},
        {DateTime(2024, 3, 10, 4, 30, 0), 1},
        {DateTime(2024, 3, 8, 12, 0, 0), 2},
        {DateTime(2024, 3, 11, 4, 0, 0), 0},   // later than now, before the next 05:00
        {DateTime(2024, 3, 11, 5, 0, 0), -1},  // the clock was set back
        {DateTime(2024, 3, 13, 9, 0, 0), -3},
        // Nothing stored yet: counted from 05:00 of the first representable date.
        {DateTime::MinValue(), 738'954},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeUtils::CalcCrossed5AmCountToNow(c.From), c.Expected) << c.From.ToString();
}

TEST(TimeUtilsTest, CountIgnoresTheTimeOfDayAcrossMonths) {
    PinnedClock clock(DateTime(2024, 3, 1, 4, 59, 0));  // still the game day of Feb 29
    // Now belongs to February 29 and the stored time to February 28, which makes one day although
    // the calendar already says March.
    EXPECT_EQ(TimeUtils::CalcCrossed5AmCountToNow(DateTime(2024, 2, 28, 5, 0, 0)), 1);
    EXPECT_EQ(TimeUtils::CalcCrossed5AmCountToNow(DateTime(2024, 2, 29, 23, 0, 0)), 0);
}

struct TimerCase {
    TimeSpan Span;
    std::string Text;
};

// The second unit is shown even when it is zero, and whatever is smaller is cut off, not rounded:
// 3 days and 59:59 give "3d 0h". Under a minute only seconds remain. A span of 0.4 seconds still
// gives "0s", while zero and negative spans give an empty label.
TEST(TimeUtilsTest, TimerLabelUsesTheLargestTwoUnits) {
    const TimerCase cases[] = {
        {TimeSpan(1, 2, 3, 0), "1d 2h"},
        {TimeSpan(3, 0, 59, 59), "3d 0h"},
        {TimeSpan(0, 2, 5, 9), "2h 5m"},
        {TimeSpan(0, 0, 7, 0), "7m 0s"},
        {TimeSpan(0, 0, 0, 59), "59s"},
        {TimeSpan::FromSeconds(0.4), "0s"},
        {TimeSpan(), ""},
        {TimeSpan(0, 0, 0, -5), ""},
        {TimeSpan(-1, 0, 0, 0), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeUtils::ParseTimerFormat(c.Span), c.Text) << c.Span.Ticks();
}

}  // namespace
