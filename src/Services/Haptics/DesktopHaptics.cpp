/*
 * Overwrites one stored play with the latest preset or plain vibration, stamped with the current
 * frame.
 */
#include "Services/Haptics/DesktopHaptics.h"

#include "Engine/Time.h"

namespace Services::Haptics {

void DesktopHaptics::PlayPreset(HapticPreset preset) { _latest = {preset, Engine::Time::FrameCount()}; }

void DesktopHaptics::Vibrate() { _latest = {HapticPreset::None, Engine::Time::FrameCount()}; }

}  // namespace Services::Haptics
