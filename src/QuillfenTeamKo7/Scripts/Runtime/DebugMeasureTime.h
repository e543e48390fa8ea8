#pragma once

#include <string_view>

#include "Engine/Time.h"

namespace QuillfenTeamKo7 {

// A stopwatch for finding slow spots by hand. Its calls compile to nothing unless the build defines
// QUILLFEN_TEAM_KO7_NEVER_DEFINED_SYMBOL, which no build does: callers may leave them in place at no cost.
class DebugMeasureTime {
public:
    static void StartTimer() {
#ifdef QUILLFEN_TEAM_KO7_NEVER_DEFINED_SYMBOL
        s_startTime = static_cast<float>(Engine::Time::RealTimeSinceStart());
#endif
    }

    static void FinishTimer([[maybe_unused]] std::string_view logName) {
#ifdef QUILLFEN_TEAM_KO7_NEVER_DEFINED_SYMBOL
        [[maybe_unused]] const float now = static_cast<float>(Engine::Time::RealTimeSinceStart());
#endif
    }

    // When the last StartTimer ran (real seconds since start-up); 0 while the calls are compiled out.
    static float StartTime() { return s_startTime; }

private:
    static inline float s_startTime = 0;
};

}  // namespace QuillfenTeamKo7
