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

year_month_day CivilDate(int64_t ticks) {
    const int64_t dayCount = ticks / TimeSpan::TicksPerDay - EpochDays;
    return year_month_day{sys_days{std::chrono::days{dayCount}}};
}

}  // namespace

DateTime::DateTime(int year_, int month_, int day_, int hour, int minute, int second, int millisecond) {
    const year_month_day ymd{year{year_}, month{static_cast<unsigned>(month_)}, day{static_cast<unsigned>(day_)}};
    if (year_ < 1 || year_ > 9999 || !ymd.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999)
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    const int64_t days = sys_days{ymd}.time_since_epoch().count() + EpochDays;
    _ticks = days * TimeSpan::TicksPerDay + TimeSpan(0, hour, minute, second, millisecond).Ticks();
}

DateTime DateTime::Now() {
    if (Clock()) return Clock()();
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto sub = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(now.time_since_epoch()).count() %
                     TimeSpan::TicksPerSecond;
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    local.tm_sec < 60 ? local.tm_sec : 59)
        .Add(TimeSpan(sub < 0 ? 0 : sub));
}

void DateTime::SetClock(std::function<DateTime()> clock) { Clock() = std::move(clock); }

int DateTime::Year() const { return static_cast<int>(CivilDate(_ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(_ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(_ticks).day())); }

DateTime DateTime::Add(TimeSpan span) const {
    const int64_t ticks = _ticks + span.Ticks();
    if (ticks < MinValue().Ticks() || ticks > MaxValue().Ticks())
        throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    return DateTime(ticks);
}

std::string DateTime::ToString() const {
    std::string text =
        fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
    const int64_t fraction = _ticks % TimeSpan::TicksPerSecond;
    if (fraction != 0) text += fmt::format(".{:07}", fraction);
    return text;
}

}  // namespace Engine
