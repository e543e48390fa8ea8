#include "Services/Haptics/Haptics.h"

#include <string>

#include "Engine/Log.h"

namespace Services::Haptics {
namespace {

void DebugLine(const std::string& line) {
    if (Haptics::DebugMode()) Engine::Log::Info("[Haptics] " + line);
}

}  // namespace

void Haptics::PlayPreset(HapticPreset preset, bool fallbackVibration, bool controllerRumble) {
    (void)controllerRumble;
    DebugLine(std::string("play ") + HapticPresetName(preset));
    if (!s_active) return;
    if (!s_supported) {
        if (fallbackVibration) Vibrate();
        return;
    }
    if (preset == HapticPreset::None) return;
    s_recorder.BeforePlay();
    s_recorder.Record(HapticsRecorder::Kind::Preset, preset);
}

void Haptics::Vibrate() {
    DebugLine("vibrate");
    if (!s_active) return;
    s_recorder.BeforePlay();
    s_recorder.Record(HapticsRecorder::Kind::Vibration, HapticPreset::None);
}

void Haptics::StopAllHaptics() {
    DebugLine("stop all");
    s_recorder.Record(HapticsRecorder::Kind::StopAll, HapticPreset::None);
}

bool Haptics::IsAndroid() { return false; }
bool Haptics::IsIOS() { return false; }

void Haptics::Reset() {
    s_active = true;
    s_supported = true;
    s_debug = false;
    s_recorder = HapticsRecorder();
}

}  // namespace Services::Haptics
