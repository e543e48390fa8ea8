#pragma once

#include <cstdint>
#include <string>

#include "Engine/DateTime.h"
#include "Engine/TimeSpan.h"

namespace Game {

// The game day: it begins at 05:00 local time, so a late-night session still counts as the day before.
class TimeUtils {
public:
    // The 05:00 that starts the game day holding `time`.
    static Engine::DateTime GetLastAm5Time(Engine::DateTime time);
    // How many 05:00 boundaries lie between `fromTime` and now (negative when `fromTime` is in a later game day).
    static int32_t CalcCrossed5AmCountToNow(Engine::DateTime fromTime);
    // Short label of a remaining time: "1d 2h", "2h 5m", "3m 4s", "59s", or "" once nothing is left.
    static std::string ParseTimerFormat(Engine::TimeSpan timeSpan);
};

}  // namespace Game
