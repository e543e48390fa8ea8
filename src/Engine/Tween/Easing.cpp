/*
 * Turns linear progress into eased progress with one polynomial per curve. Progress at or beyond
 * either end is pinned first, so the curves only work strictly between 0 and 1.
 */
#include "Engine/Tween/Easing.h"

namespace Engine {

float ApplyEasing(Easing easing, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::QuadIn:
            return t * t;
        case Easing::QuadOut:
            return t * (2 - t);
        case Easing::QuadInOut: {
            // The halves meet at 0.5; for t = 0.75, u is 0.5 and the result 0.875.
            if (t < 0.5f) return 2 * t * t;
            float u = -2 * t + 2;
            return 1 - u * u / 2;
        }
        case Easing::CubicOut: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Easing::BackOut: {
            // The usual overshoot of about 10 %.
            constexpr float Overshoot = 1.70158f;
            float u = t - 1;
            return 1 + (Overshoot + 1) * u * u * u + Overshoot * u * u;
        }
    }
    return t;
}

}  // namespace Engine
