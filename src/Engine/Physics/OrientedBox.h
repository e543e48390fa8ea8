#pragma once

#include "Engine/Math.h"
#include "Engine/Physics/Ray.h"

namespace Engine {

// A box in the world: centre, three unit axes and the half size along each. The exact shape every collider
// query tests against, so a turned item is never mistaken for its bounding box.
struct OrientedBox {
    Vector3 Centre{0, 0, 0};
    Vector3 Axes[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 HalfExtents{0, 0, 0};

    static OrientedBox Aligned(Vector3 centre, Vector3 halfExtents);

    // Half size of the smallest axis-aligned box around this one.
    Vector3 AlignedHalfExtents() const;

    // Whether this box and the axis-aligned box share volume. Boxes that only touch (a shared face, edge or
    // corner) do not overlap.
    bool OverlapsAligned(Vector3 centre, Vector3 halfExtents) const;

    // Where a ray enters this box within maxDistance: the distance along the ray and the outward normal of the
    // face it enters. A ray that starts inside the box, or only grazes its surface, does not enter it.
    bool Enter(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;
};

}  // namespace Engine
