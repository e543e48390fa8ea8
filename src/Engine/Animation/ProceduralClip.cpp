/*
 * Settles a clip's length once at construction and maps a state's running time into that length.
 */
#include "Engine/Animation/ProceduralClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ProceduralClip::ProceduralClip(std::string name, std::vector<ClipTrack> tracks, float length, bool loop)
    : _name(std::move(name)), _tracks(std::move(tracks)), _length(length), _bLoop(loop) {
    if (_length <= 0) {
        _length = 0;
        for (auto& t : _tracks) _length = std::max(_length, t.Curve.EndTime());
    }
}

float ProceduralClip::LocalTime(float time) const {
    if (_length <= 0) return 0;
    if (_bLoop) {
        float t = std::fmod(time, _length);
        // fmod keeps the sign of time: with length 2, a time of -0.5 gives -0.5, which becomes
        // 1.5.
        return t < 0 ? t + _length : t;
    }
    return std::clamp(time, 0.0f, _length);
}

}  // namespace Engine
