#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/Time.h"
#include "Services/Haptics/HapticPreset.h"

namespace Services::Haptics {

// What reached the device: every played preset and plain vibration with the frame and phase it played in.
// The desktop build shows the latest one as a small indicator; tests read the list.
class HapticsRecorder {
public:
    enum class Kind { Preset, Vibration, StopAll };

    struct Entry {
        Kind What;
        HapticPreset Preset;  // None for vibrations and stops
        int64_t Frame;
        Engine::FramePhase Phase;
    };

    const std::vector<Entry>& Entries() const { return _entries; }
    // Only the presets that played, in order.
    std::vector<HapticPreset> Presets() const;
    // Frames in which a preset played, in order.
    std::vector<int64_t> PresetFrames() const;
    void Clear() { _entries.clear(); }

    // Scripting for tests: the next `count` plays raise this error instead of playing.
    void FailNextPlays(int count, std::function<void()> raise);

    void Record(Kind what, HapticPreset preset);
    // Raises the scripted failure when one is due.
    void BeforePlay();

private:
    std::vector<Entry> _entries;
    int _failuresLeft = 0;
    std::function<void()> _raise;
};

}  // namespace Services::Haptics
