#pragma once

#include <cstdint>

#include "Services/Haptics/IHaptics.h"

namespace Services::Haptics {

// The desktop stand-in for the phone's motor: nothing shakes. It keeps the latest play and its frame, enough for
// the window to show a small indicator, and nothing else (a long session does not pile up a history).
class DesktopHaptics : public IHaptics {
public:
    struct Play {
        HapticPreset Preset = HapticPreset::None;  // None for a plain vibration
        int64_t Frame = -1;                        // -1 until something played
    };

    bool SupportsHaptics() override { return true; }
    void PlayPreset(HapticPreset preset) override;
    void Vibrate() override;
    void StopAll() override {}

    const Play& Latest() const { return _latest; }

private:
    Play _latest;
};

}  // namespace Services::Haptics
