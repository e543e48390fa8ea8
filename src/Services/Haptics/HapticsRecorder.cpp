/*
 * Keeps haptic requests in arrival order, each stamped with the current frame and phase, and holds
 * a countdown of scripted failures that BeforePlay uses up.
 */
#include "Services/Haptics/HapticsRecorder.h"

namespace Services::Haptics {

std::vector<HapticPreset> HapticsRecorder::Presets() const {
    std::vector<HapticPreset> out;
    for (const auto& e : _entries)
        if (e.What == Kind::Preset) out.push_back(e.Preset);
    return out;
}

std::vector<int64_t> HapticsRecorder::PresetFrames() const {
    std::vector<int64_t> out;
    for (const auto& e : _entries)
        if (e.What == Kind::Preset) out.push_back(e.Frame);
    return out;
}

void HapticsRecorder::FailNextPlays(int count, std::function<void()> raise) {
    _failuresLeft = count;
    _raise = std::move(raise);
}

void HapticsRecorder::Record(Kind what, HapticPreset preset) {
    _entries.push_back({what, preset, Engine::Time::FrameCount(), Engine::Time::CurrentPhase()});
}

void HapticsRecorder::BeforePlay() {
    // With a count of 2, two calls reach _raise and the third returns here; an empty function
    // leaves the count as it is.
    if (_failuresLeft <= 0 || !_raise) return;
    --_failuresLeft;
    _raise();
}

}  // namespace Services::Haptics
