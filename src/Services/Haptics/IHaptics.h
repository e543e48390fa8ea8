#pragma once

#include "Services/Haptics/HapticPreset.h"

namespace Services::Haptics {

// The device's haptic motor: what the haptics facade (Haptics) asks of it. The on/off switch, the debug lines and
// the fallback from a preset to a plain vibration stay in the facade, the same for every device.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    // Whether the device can play haptic patterns at all.
    virtual bool SupportsHaptics() = 0;
    // Plays one pattern (never None).
    virtual void PlayPreset(HapticPreset preset) = 0;
    virtual void Vibrate() = 0;
    // Stops whatever is playing.
    virtual void StopAll() = 0;
};

}  // namespace Services::Haptics
