#pragma once

namespace Services::Haptics {

// The device's built-in haptic patterns; None plays nothing.
enum class HapticPreset {
    None,
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

const char* HapticPresetName(HapticPreset preset);

}  // namespace Services::Haptics
