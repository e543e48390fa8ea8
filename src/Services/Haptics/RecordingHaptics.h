#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/Time.h"
#include "Services/Haptics/IHaptics.h"

namespace Services::Haptics {

// A scriptable motor for tests: set whether the device supports haptics and which plays fail, then read what
// reached it, every played preset, plain vibration and stop with the frame and phase it came in.
class RecordingHaptics : public IHaptics {
public:
    enum class Kind { Preset, Vibration, StopAll };

    struct Entry {
        Kind What;
        HapticPreset Preset;  // None for vibrations and stops
        int64_t Frame;
        Engine::FramePhase Phase;
    };

    // What the device answers.
    bool Supported = true;

    bool SupportsHaptics() override { return Supported; }
    void PlayPreset(HapticPreset preset) override;
    void Vibrate() override;
    void StopAll() override;

    const std::vector<Entry>& Entries() const { return _entries; }
    // Only the presets that played, in order.
    std::vector<HapticPreset> Presets() const;
    // Frames in which a preset played, in order.
    std::vector<int64_t> PresetFrames() const;
    void Clear() { _entries.clear(); }

    // The next `count` plays (presets and vibrations) raise this error instead of playing.
    void FailNextPlays(int count, std::function<void()> raise);

private:
    void Record(Kind what, HapticPreset preset);
    // Raises the scripted failure when one is due.
    void BeforePlay();

    std::vector<Entry> _entries;
    int _failuresLeft = 0;
    std::function<void()> _raise;
};

}  // namespace Services::Haptics
