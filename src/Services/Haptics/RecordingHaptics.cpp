/*
 * Stands in for a haptic motor by writing down what it is asked to do. Both kinds of play go
 * through BeforePlay first and are recorded only if it returns, so a play that throws leaves no
 * entry.
 */
#include "Services/Haptics/RecordingHaptics.h"

namespace Services::Haptics {

void RecordingHaptics::PlayPreset(HapticPreset preset) {
    BeforePlay();
    Record(Kind::Preset, preset);
}

void RecordingHaptics::Vibrate() {
    BeforePlay();
    Record(Kind::Vibration, HapticPreset::None);
}

// Stops skip BeforePlay, so they never use up a scripted failure.
void RecordingHaptics::StopAll() { Record(Kind::StopAll, HapticPreset::None); }

std::vector<HapticPreset> RecordingHaptics::Presets() const {
    std::vector<HapticPreset> out;
    for (const auto& e : _entries)
        if (e.What == Kind::Preset) out.push_back(e.Preset);
    return out;
}

std::vector<int64_t> RecordingHaptics::PresetFrames() const {
    std::vector<int64_t> out;
    for (const auto& e : _entries)
        if (e.What == Kind::Preset) out.push_back(e.Frame);
    return out;
}

void RecordingHaptics::FailNextPlays(int count, std::function<void()> raise) {
    _failuresLeft = count;
    _raise = std::move(raise);
}

void RecordingHaptics::Record(Kind what, HapticPreset preset) {
    _entries.push_back({what, preset, Engine::Time::FrameCount(), Engine::Time::CurrentPhase()});
}

void RecordingHaptics::BeforePlay() {
    if (_failuresLeft <= 0 || !_raise) return;
    // Counted down before the call, because a throw from _raise would skip whatever follows it.
    --_failuresLeft;
    _raise();
}

}  // namespace Services::Haptics
