#include "Engine/Physics/Collider.h"

#include <cmath>

#include "Engine/Fields.h"

namespace Engine {
namespace {

// A half turn made from angles leaves rounding crumbs (about 1e-7) in the axes; dropping them keeps a turned item's
// faces exactly where an unturned one's are, so items standing face to face only touch.
Vector3 CleanAxis(Vector3 axis) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(axis[i]) < 1e-6f) axis[i] = 0;
    return glm::normalize(axis);
}

}  // namespace

OrientedBox Collider::WorldBox() const {
    const SceneObject& o = Object();
    const Quaternion rotation = o.Rotation();
    OrientedBox box;
    box.Centre = o.TransformPoint(_centre);
    // A scaled parent under a turned child would shear the box; the collider keeps its own axes and takes the
    // combined scale per axis, which is exact for the board's unrotated or half-turned items.
    box.HalfExtents = glm::abs(_size * o.LossyScale()) * 0.5f;
    box.Axes[0] = CleanAxis(rotation * Vector3{1, 0, 0});
    box.Axes[1] = CleanAxis(rotation * Vector3{0, 1, 0});
    box.Axes[2] = CleanAxis(rotation * Vector3{0, 0, 1});
    return box;
}

void Collider::VisitFields(FieldVisitor& v) {
    v.Field("centre", _centre);
    v.Field("size", _size);
}

}  // namespace Engine
