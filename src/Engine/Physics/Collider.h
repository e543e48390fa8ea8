#pragma once

#include "Engine/Math.h"
#include "Engine/Physics/OrientedBox.h"
#include "Engine/SceneComponent.h"

namespace Engine {

// A solid box on a scene object, found by the physics queries on its object's layer. The box is given in the
// object's own space (centre and size, scaled and turned with the object). The queries see it as it stood at the
// last physics step; a disabled collider, or one on an inactive or destroyed object, is never found.
class Collider : public SceneComponent {
public:
    Vector3 Centre() const { return _centre; }
    void SetCentre(Vector3 centre) { _centre = centre; }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }

    // The box where the object stands now (the queries use the one taken at the last physics step).
    OrientedBox WorldBox() const;

    // In prefab and scene files: "centre" and "size", in the object's own space.
    void VisitFields(FieldVisitor& v) override;

private:
    Vector3 _centre{0, 0, 0};
    Vector3 _size{1, 1, 1};
};

}  // namespace Engine
