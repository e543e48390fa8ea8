#pragma once

#include <cstdint>
#include <vector>

#include "Services/Android/VibrationEffect.h"

namespace Services::Android {

// The device vibrator service.
class IVibrator {
public:
    virtual ~IVibrator() = default;
    // Plain calls, the only ones before API level 26.
    virtual void Vibrate(int64_t milliseconds) = 0;
    virtual void Vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;
    // API level 26 and later.
    virtual void Vibrate(const VibrationEffect& effect) = 0;
};

}  // namespace Services::Android
