/*
 * Routes haptic calls to one installed device, with a debug line for each call and an active
 * switch that mutes plays. The device is a desktop one until SetCurrent installs another.
 */
#include "Services/Haptics/Haptics.h"

#include <string>

#include "Engine/Log.h"
#include "Services/Haptics/DesktopHaptics.h"

namespace Services::Haptics {
namespace {

void DebugLine(const std::string& line) {
    if (Haptics::DebugMode()) Engine::Log::Info("[Haptics] " + line);
}

std::shared_ptr<IHaptics>& Installed() {
    static std::shared_ptr<IHaptics> device = std::make_shared<DesktopHaptics>();
    return device;
}

}  // namespace

IHaptics& Haptics::Current() { return *Installed(); }

void Haptics::SetCurrent(std::shared_ptr<IHaptics> device) {
    Installed() = device ? std::move(device) : std::make_shared<DesktopHaptics>();
}

void Haptics::PlayPreset(HapticPreset preset, bool fallbackVibration, bool controllerRumble) {
    (void)controllerRumble;
    // Logged before the switch is checked, so muted calls still show in debug mode.
    DebugLine(std::string("play ") + HapticPresetName(preset));
    if (!s_active) return;
    if (!Current().SupportsHaptics()) {
        // Vibrate checks the switch again and writes its own debug line, so this path logs two.
        if (fallbackVibration) Vibrate();
        return;
    }
    if (preset == HapticPreset::None) return;
    Current().PlayPreset(preset);
}

void Haptics::Vibrate() {
    DebugLine("vibrate");
    if (!s_active) return;
    Current().Vibrate();
}

// Reaches the device even while haptics are switched off, so a pattern begun earlier can still be
// stopped.
void Haptics::StopAllHaptics() {
    DebugLine("stop all");
    Current().StopAll();
}

bool Haptics::IsAndroid() { return false; }
bool Haptics::IsIOS() { return false; }

void Haptics::Reset() {
    s_active = true;
    s_debug = false;
    SetCurrent(nullptr);
}

}  // namespace Services::Haptics
