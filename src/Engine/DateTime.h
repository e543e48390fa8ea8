#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Engine/TimeSpan.h"

namespace Engine {

// A wall-clock date and time in 100 ns ticks from 0001-01-01 00:00, with no time zone attached.
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : _ticks(ticks) {}
    // Proleptic Gregorian calendar; out-of-range fields raise std::out_of_range.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(3'652'059 * TimeSpan::TicksPerDay - 1); }
    // The device's local wall-clock time (or the clock tests installed).
    static DateTime Now();
    // The same moment in UTC (or the clock tests installed).
    static DateTime UtcNow();
    // Tests pin the local clock; an empty function restores the real one.
    static void SetClock(std::function<DateTime()> clock);
    // Tests pin both clocks at once: UtcNow() gives `utc`, Now() gives `utc` plus the time zone's offset (unless
    // a local clock of its own is pinned). An empty function restores the real clocks.
    static void SetUtcClock(std::function<DateTime()> utc, TimeSpan localOffset = TimeSpan());

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }

    // Leaving the representable range raises std::out_of_range.
    DateTime Add(TimeSpan span) const;
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }

    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // "yyyy-MM-dd HH:mm:ss" plus ".fffffff" when the time has a fraction of a second.
    std::string ToString() const;
    // By a pattern of fields: "yyyy" year, "MM" month, "dd" day, "HH" hour (24-hour clock), "mm" minute, "ss"
    // second, each zero-padded; any other character is copied as it is ("yyyyMMddHH" gives "2026122723").
    // Digits are always ASCII, whatever the player's language.
    std::string ToString(std::string_view pattern) const;

private:
    int64_t _ticks = 0;
};

}  // namespace Engine
