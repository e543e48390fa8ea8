#pragma once

#include "Engine/Math.h"

namespace Engine {

// A half-line from an origin along a unit direction: taps turned into the world, and the physics ray queries.
struct Ray {
    Vector3 Origin{0, 0, 0};
    Vector3 Direction{0, 0, 1};  // unit length when made by a camera

    Vector3 PointAt(float distance) const { return Origin + Direction * distance; }
};

}  // namespace Engine
