#include "Engine/Render/ShapeRenderer.h"

#include "Engine/Fields.h"
#include "Engine/Log.h"
#include "Engine/Render/MeshBuilder.h"
#include "Engine/SceneObject.h"

#include <fmt/format.h>

namespace Engine {

namespace {}

void ShapeRenderer::VisitFields(FieldVisitor& v) {
    v.Field("_kind", _kind);
    v.Field("_size", _size);
    v.Field("_radius", _radius);
    v.Field("_segments", _segments);
    v.Field("_material", _material);
    v.Field("_color", _color);
}

MeshShape ShapeRenderer::Shape() const {
    auto kind = MeshKindFromName(_kind);
    if (!kind && !_bWarned) {
        _bWarned = true;
        Log::Warning("Unknown shape \"" + _kind + "\" on " + Object().Name() +
                     "; drawn as a box (shapes: box, roundedBox, cylinder, sphere, cone, capsule, plane)");
    }
    const MeshKind shown = kind.value_or(MeshKind::Box);
    int segments = _segments;
    if (segments > MeshBuilder::MaxSegmentsOf(shown)) {
        if (!_bWarnedSegments) {
            _bWarnedSegments = true;
            Log::Warning(fmt::format("The shape on {0} asks for {1} segments; drawn with {2}, the most a shape has",
                                     Object().Name(), segments, MeshBuilder::MaxSegmentsOf(shown)));
        }
        segments = MeshBuilder::MaxSegmentsOf(shown);
    }
    return {shown, _size, _radius, segments};
}

void ShapeRenderer::SetShape(const MeshShape& shape) {
    _kind = MeshKindName(shape.Kind);
    _size = shape.Size;
    _radius = shape.Radius;
    _segments = shape.Segments;
}

}  // namespace Engine
