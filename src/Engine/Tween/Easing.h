#pragma once

namespace Engine {

// How a tween's progress (0 at the start, 1 at the end of its time) maps to the share of its change.
enum class Easing {
    Linear,
    QuadIn,     // starts slowly: t²
    QuadOut,    // ends slowly: 1 − (1 − t)²; the default of every tween
    QuadInOut,  // slow at both ends
    CubicOut,   // ends more slowly still: 1 − (1 − t)³
    BackOut,    // overshoots the end a little and settles back
};

// The eased share for progress t in [0, 1]; 0 and 1 map to exactly 0 and 1.
float ApplyEasing(Easing easing, float t);

}  // namespace Engine
