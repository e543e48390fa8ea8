/*
 * Maps a time to the 05:00 that opened its game day and counts days between two such marks; it
 * also formats remaining time in at most two units.
 */
#include "_Game/Scripts/TimeUtils.h"

#include <fmt/format.h>

namespace Game {

using Engine::DateTime;
using Engine::TimeSpan;

// 03:00 on the 10th gives 05:00 on the 9th, while exactly 05:00 stays on the 10th.
DateTime TimeUtils::GetLastAm5Time(DateTime time) {
    DateTime r = time.Date() + TimeSpan::FromHours(5);
    // A time within the very first representable day stays on it: there is no day before.
    if (time.TimeOfDay().TotalHours() < 5.0 && time > DateTime::MinValue().AddDays(1)) r = r.AddDays(-1);
    return r;
}

int32_t TimeUtils::CalcCrossed5AmCountToNow(DateTime fromTime) {
    const DateTime a = GetLastAm5Time(DateTime::Now());
    const DateTime b = GetLastAm5Time(fromTime);
    // Both marks sit at 05:00, so Monday 04:00 to Tuesday 06:00 counts two: Sunday's mark to
    // Tuesday's.
    return static_cast<int32_t>((a - b).TotalDays());
}

std::string TimeUtils::ParseTimerFormat(TimeSpan timeSpan) {
    if (timeSpan.Days() > 0) return fmt::format("{0}d {1}h", timeSpan.Days(), timeSpan.Hours());
    if (timeSpan.Hours() > 0) return fmt::format("{0}h {1}m", timeSpan.Hours(), timeSpan.Minutes());
    if (timeSpan.Minutes() > 0) return fmt::format("{0}m {1}s", timeSpan.Minutes(), timeSpan.Seconds());
    if (timeSpan.TotalSeconds() > 0) return fmt::format("{0}s", timeSpan.Seconds());
    return "";
}

}  // namespace Game
