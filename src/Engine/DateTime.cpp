/*
 * Turns calendar fields into a single tick count and back, and supplies the current time. Dates go
 * through the chrono calendar, which counts days from 1970, so EpochDays shifts between that count
 * and the one the ticks use. Now() and UtcNow() first look at the clocks stored by SetClock() and
 * SetUtcClock() and read the system clock when none applies. A system reading is split into whole
 * seconds, broken down by the C library, and a sub-second rest added afterwards.
 */
#include "Engine/DateTime.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

namespace Engine {
namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t EpochDays = 719'162;

std::function<DateTime()>& Clock() {
    static std::function<DateTime()> clock;
    return clock;
}

// An empty Clock means UTC is not pinned, and LocalOffset is then ignored.
struct PinnedUtc {
    std::function<DateTime()> Clock;
    TimeSpan LocalOffset;
};

PinnedUtc& UtcClock() {
    static PinnedUtc clock;
    return clock;
}

// The part of the time below a whole second: 1.25 s after the epoch is 12,500,000 ticks, which
// leaves 2,500,000. Before the epoch the remainder can be negative and becomes 0.
int64_t SubSecondTicks(system_clock::time_point now) {
    const auto sub = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(now.time_since_epoch()).count() %
                     TimeSpan::TicksPerSecond;
    return sub < 0 ? 0 : sub;
}

// std::tm counts years from 1900 and months from 0. A leap second arrives as 60, which the
// constructor would reject, so it is held at 59.
DateTime FromCalendar(const std::tm& t, int64_t subSecond) {
    return DateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec < 60 ? t.tm_sec : 59)
        .Add(TimeSpan(subSecond));
}

year_month_day CivilDate(int64_t ticks) {
    const int64_t dayCount = ticks / TimeSpan::TicksPerDay - EpochDays;
    return year_month_day{sys_days{std::chrono::days{dayCount}}};
}

}  // namespace

DateTime::DateTime(int year_, int month_, int day_, int hour, int minute, int second, int millisecond) {
    const year_month_day ymd{year{year_}, month{static_cast<unsigned>(month_)}, day{static_cast<unsigned>(day_)}};
    // ok() catches days the month lacks, such as 29 February 2023, before the date is converted to
    // a day count.
    if (year_ < 1 || year_ > 9999 || !ymd.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999)
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    const int64_t days = sys_days{ymd}.time_since_epoch().count() + EpochDays;
    _ticks = days * TimeSpan::TicksPerDay + TimeSpan(0, hour, minute, second, millisecond).Ticks();
}

DateTime DateTime::Now() {
    // A pinned local clock wins over the pinned UTC clock and its offset. The first call fetches
    // the stored function, the second runs it.
    if (Clock()) return Clock()();
    if (UtcClock().Clock) return UtcClock().Clock().Add(UtcClock().LocalOffset);
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    return FromCalendar(local, SubSecondTicks(now));
}

DateTime DateTime::UtcNow() {
    if (UtcClock().Clock) return UtcClock().Clock();
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    return FromCalendar(utc, SubSecondTicks(now));
}

void DateTime::SetClock(std::function<DateTime()> clock) { Clock() = std::move(clock); }

void DateTime::SetUtcClock(std::function<DateTime()> utc, TimeSpan localOffset) {
    UtcClock().Clock = std::move(utc);
    UtcClock().LocalOffset = localOffset;
}

int DateTime::Year() const { return static_cast<int>(CivilDate(_ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(_ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(_ticks).day())); }

DateTime DateTime::Add(TimeSpan span) const {
    const int64_t ticks = _ticks + span.Ticks();
    // Both ends are valid results: adding zero to MaxValue() passes, adding one tick throws.
    if (ticks < MinValue().Ticks() || ticks > MaxValue().Ticks())
        throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    return DateTime(ticks);
}

std::string DateTime::ToString() const {
    std::string text =
        fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
    const int64_t fraction = _ticks % TimeSpan::TicksPerSecond;
    // Padded to seven digits because a tick is 100 ns: one millisecond is 10,000 ticks and prints
    // as ".0010000".
    if (fraction != 0) text += fmt::format(".{:07}", fraction);
    return text;
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    size_t i = 0;
    // Moves past the field only on a match, so a failed test leaves the position for the next one.
    // Case matters: "MM" is the month, "mm" the minute. An incomplete field such as "yyy" falls
    // through and is copied letter by letter.
    auto takes = [&](std::string_view field) {
        if (pattern.substr(i, field.size()) != field) return false;
        i += field.size();
        return true;
    };
    while (i < pattern.size()) {
        if (takes("yyyy"))
            text += fmt::format("{:04}", Year());
        else if (takes("MM"))
            text += fmt::format("{:02}", Month());
        else if (takes("dd"))
            text += fmt::format("{:02}", Day());
        else if (takes("HH"))
            text += fmt::format("{:02}", Hour());
        else if (takes("mm"))
            text += fmt::format("{:02}", Minute());
        else if (takes("ss"))
            text += fmt::format("{:02}", Second());
        else
            text += pattern[i++];
    }
    return text;
}

}  // namespace Engine
