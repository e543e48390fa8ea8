#include "Engine/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

using Engine::DateTime;
using Engine::TimeSpan;

struct CalendarCase {
    int Year, Month, Day, Hour, Minute, Second;
    const char* Text;
};

// The shop day and the save stamps read dates back from ticks: every field must come back as it went in.
TEST(DateTimeTest, CalendarFieldsComeBackFromTheTicks) {
    const CalendarCase cases[] = {
        {1, 1, 1, 0, 0, 0, "0001-01-01 00:00:00"},
        {1900, 2, 28, 23, 59, 59, "1900-02-28 23:59:59"},  // no leap day in 1900
        {1900, 3, 1, 0, 0, 0, "1900-03-01 00:00:00"},
        {2000, 2, 29, 5, 0, 0, "2000-02-29 05:00:00"},
        {2024, 12, 31, 4, 59, 59, "2024-12-31 04:59:59"},
        {9999, 12, 31, 23, 59, 59, "9999-12-31 23:59:59"},
    };
    for (const auto& c : cases) {
        const DateTime t(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second);
        EXPECT_EQ(t.Year(), c.Year) << c.Text;
        EXPECT_EQ(t.Month(), c.Month) << c.Text;
        EXPECT_EQ(t.Day(), c.Day) << c.Text;
        EXPECT_EQ(t.Hour(), c.Hour) << c.Text;
        EXPECT_EQ(t.Minute(), c.Minute) << c.Text;
        EXPECT_EQ(t.Second(), c.Second) << c.Text;
        EXPECT_EQ(t.ToString(), c.Text);
        EXPECT_EQ(DateTime(t.Ticks()), t) << c.Text;
    }
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 28), TimeSpan(2, 0, 0, 0));
    EXPECT_EQ(DateTime(2024, 3, 10, 4, 59, 59).Add(TimeSpan(1234567)).ToString(), "2024-03-10 04:59:59.1234567");
}

TEST(DateTimeTest, LeavingTheRepresentableRangeRaises) {
    const std::function<void()> calls[] = {
        [] { (void)DateTime(2023, 2, 29); },
        [] { (void)DateTime(0, 12, 31); },
        [] { (void)DateTime(10000, 1, 1); },
        [] { (void)DateTime(2024, 1, 1, 24, 0, 0); },
        [] { (void)DateTime::MinValue().Add(TimeSpan(-1)); },
        [] { (void)DateTime::MaxValue().Add(TimeSpan(1)); },
        [] { (void)DateTime::MinValue().AddDays(-1); },
    };
    for (size_t i = 0; i < std::size(calls); ++i) EXPECT_THROW(calls[i](), std::out_of_range) << "call " << i;
    EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31 23:59:59.9999999");
}

// The install stamps are written with these patterns: each field zero-padded, a 24-hour clock, other characters
// kept as they are.
TEST(DateTimeTest, PatternsWriteEachFieldZeroPadded) {
    const DateTime t(2026, 3, 7, 5, 4, 9);
    const std::pair<const char*, const char*> cases[] = {
        {"yyyyMMddHH", "2026030705"},
        {"yyyyMMdd", "20260307"},
        {"yyyy-MM-dd HH:mm:ss", "2026-03-07 05:04:09"},
        {"HH'h'", "05'h'"},
        {"", ""},
    };
    for (const auto& [pattern, text] : cases) EXPECT_EQ(t.ToString(pattern), text) << pattern;
    EXPECT_EQ(DateTime(1, 1, 1, 23).ToString("yyyyMMddHH"), "0001010123");
}

TEST(DateTimeTest, APinnedUtcClockGivesTheLocalTimeThroughItsOffset) {
    DateTime::SetUtcClock([] { return DateTime(2026, 12, 31, 23, 30); }, TimeSpan::FromHours(9));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 12, 31, 23, 30));
    EXPECT_EQ(DateTime::Now(), DateTime(2027, 1, 1, 8, 30));
    // A local clock of its own wins for the local time.
    DateTime::SetClock([] { return DateTime(2020, 1, 1); });
    EXPECT_EQ(DateTime::Now(), DateTime(2020, 1, 1));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 12, 31, 23, 30));
    DateTime::SetClock({});
    DateTime::SetUtcClock({});
    // The real clocks: UTC and local differ by whole quarter hours at most a day apart.
    const TimeSpan offset = DateTime::Now() - DateTime::UtcNow();
    EXPECT_LT(std::abs(offset.TotalSeconds()), 86400.0);
}

}  // namespace
