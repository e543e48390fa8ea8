#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Engine/Layers.h"
#include "Engine/Math.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Ray.h"
#include "Engine/Physics/RayHit.h"
#include "Engine/Ref.h"

namespace Engine {

// The colliders as the queries see them. Stepping takes every live collider's box from its object's pose and
// layer; until the next step the queries answer from those boxes, so a collider added or moved since is not seen
// where it now stands. One that has since been disabled, deactivated or destroyed is left out at once.
// Nothing moves by itself: there are no bodies, only boxes to probe.
class PhysicsWorld {
public:
    // Takes the colliders' poses. By default only code steps the world (the level flow does, once per physics
    // step while the board plays); `seconds` is the step's length, which boxes without bodies do not need.
    static void Step(float seconds);
    // Whether only code steps the world (the default); when off, the frame loop steps it at the start of each
    // physics step, before the components' physics callbacks.
    static bool IsSteppedByScript();
    static void SetSteppedByScript(bool byScript);

    // Colliders on the mask's layers that share volume with the axis-aligned box; touching faces do not count.
    // Fills `results` from the front, never past its end, and returns how many it wrote. Allocates nothing.
    static int CollidersInBox(Vector3 centre, Vector3 halfExtents, std::span<Ref<Collider>> results,
                              uint32_t layerMask = Layers::Everything);

    // Colliders on the mask's layers that the ray enters within maxDistance, nearest first; when there are more
    // than `results` holds, the nearest ones are kept. Hits at equal distance keep the colliders' order.
    // Returns how many it wrote. Allocates nothing. A zero direction hits nothing.
    static int HitsAlongRay(const Ray& ray, float maxDistance, std::span<RayHit> results,
                            uint32_t layerMask = Layers::Everything);
    // Every such hit, nearest first.
    static std::vector<RayHit> EveryHitAlongRay(const Ray& ray, float maxDistance,
                                                uint32_t layerMask = Layers::Everything);

    // Forgets every box and goes back to being stepped by code.
    static void Reset();
};

}  // namespace Engine
