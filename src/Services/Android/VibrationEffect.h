#pragma once

#include <cstdint>
#include <vector>

namespace Services::Android {

// A vibration effect of the platform (API level 26 and later): one pulse or a waveform.
struct VibrationEffect {
    static constexpr int DefaultAmplitude = -1;

    enum class Kind { OneShot, Waveform };
    Kind What = Kind::OneShot;
    std::vector<int64_t> Timings;  // one pulse: its length; waveform: wait, vibrate, wait, ... in ms
    int Amplitude = DefaultAmplitude;
    int Repeat = -1;  // waveform: index to repeat from, -1 plays once

    static VibrationEffect CreateOneShot(int64_t milliseconds, int amplitude) {
        return {Kind::OneShot, {milliseconds}, amplitude, -1};
    }
    static VibrationEffect CreateWaveform(const std::vector<int64_t>& timings, int repeat) {
        return {Kind::Waveform, timings, DefaultAmplitude, repeat};
    }
};

}  // namespace Services::Android
