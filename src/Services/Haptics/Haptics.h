#pragma once

#include "Services/Haptics/HapticPreset.h"
#include "Services/Haptics/HapticsRecorder.h"

namespace Services::Haptics {

// The device haptics: typed presets, plain vibration, a global on/off switch and a support query. On desktop
// nothing shakes; every play goes to the recorder.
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
    static bool DeviceSupportsHaptics() { return s_supported; }
    static void SetDeviceSupportsHaptics(bool supported) { s_supported = supported; }
    // Debug mode writes one log line per request.
    static bool DebugMode() { return s_debug; }
    static void SetDebugMode(bool log) { s_debug = log; }

    // The platform this build runs on; both false on desktop.
    static bool IsAndroid();
    static bool IsIOS();

    static HapticsRecorder& Recorder() { return s_recorder; }
    // Back to a fresh device: on, supported, no debug, nothing recorded.
    static void Reset();

private:
    static inline bool s_active = true;
    static inline bool s_supported = true;
    static inline bool s_debug = false;
    static inline HapticsRecorder s_recorder;
};

}  // namespace Services::Haptics
