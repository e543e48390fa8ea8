#pragma once

#include <cstdint>

namespace QuillfenTeamKo7 {

// The kinds of haptic the game asks for; None is no haptic.
enum class HapticType : int32_t {
    None = 0,
    Selection = 1,
    Success = 2,
    Warning = 3,
    Failure = 4,
    LightImpact = 5,
    MediumImpact = 6,
    HeavyImpact = 7,
    RigidImpact = 8,
    SoftImpact = 9,
};

}  // namespace QuillfenTeamKo7
