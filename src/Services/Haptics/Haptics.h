#pragma once

#include <memory>

#include "Services/Haptics/HapticPreset.h"
#include "Services/Haptics/IHaptics.h"

namespace Services::Haptics {

// The device haptics: typed presets, plain vibration, a global on/off switch and a support query, played on the
// device in use (IHaptics): the desktop one unless a test or a platform build installs another.
class Haptics {
public:
    // Plays one preset unless haptics are off or unsupported. When unsupported, `fallbackVibration` asks for a
    // plain vibration instead; `controllerRumble` would also shake a game controller (there is none on desktop).
    static void PlayPreset(HapticPreset preset, bool fallbackVibration = false, bool controllerRumble = false);
    static void Vibrate();
    // Stops whatever the device is playing (controller rumble excluded).
    static void StopAllHaptics();

    static bool HapticsActive() { return s_active; }
    static void SetHapticsActive(bool active) { s_active = active; }
    static bool DeviceSupportsHaptics() { return Current().SupportsHaptics(); }
    // Debug mode writes one log line per request.
    static bool DebugMode() { return s_debug; }
    static void SetDebugMode(bool log) { s_debug = log; }

    // The platform this build runs on; both false on desktop.
    static bool IsAndroid();
    static bool IsIOS();

    static IHaptics& Current();
    // An empty pointer restores the desktop device.
    static void SetCurrent(std::shared_ptr<IHaptics> device);
    // Back to a fresh start: on, no debug, the desktop device.
    static void Reset();

private:
    static inline bool s_active = true;
    static inline bool s_debug = false;
};

}  // namespace Services::Haptics
