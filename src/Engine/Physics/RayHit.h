#pragma once

#include "Engine/Math.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Ref.h"

namespace Engine {

// Where a ray entered a collider.
struct RayHit {
    Ref<Engine::Collider> Collider;
    float Distance = 0;       // along the ray from its origin
    Vector3 Point{0, 0, 0};   // world point of entry
    Vector3 Normal{0, 0, 0};  // outward normal of the face entered
};

}  // namespace Engine
