#pragma once

#include <string>
#include <vector>

#include "Engine/Animation/FloatCurve.h"

namespace Engine {

// One animated number of a clip: which object (a path of child names below the animator's object, empty for the
// object itself), which component type (empty for the object's own pose and active flag), which property, and
// its curve.
struct ClipTrack {
    std::string Path;
    std::string Component;
    std::string Property;
    FloatCurve Curve;
};

// A clip made of keyed curves rather than recorded motion: how a dialog pops in, a goal panel shakes, a finger
// taps. Sampled at a time, it gives each track's value; a clip that does not loop holds its last values.
class ProceduralClip {
public:
    ProceduralClip() = default;
    // A length of 0 or less takes the end of the longest curve.
    ProceduralClip(std::string name, std::vector<ClipTrack> tracks, float length = 0, bool loop = false);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool Loops() const { return _bLoop; }
    const std::vector<ClipTrack>& Tracks() const { return _tracks; }

    // The clip's own time for a state time: wrapped for a looping clip, held at the ends otherwise.
    float LocalTime(float time) const;

private:
    std::string _name;
    std::vector<ClipTrack> _tracks;
    float _length = 0;
    bool _bLoop = false;
};

}  // namespace Engine
