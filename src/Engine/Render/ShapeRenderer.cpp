/*
 * Turns the shape fields into a mesh on demand and keeps the DrawList in step with whether the
 * component is enabled. Changing the shape only empties the cached mesh; the next DrawnMesh call
 * validates the fields through Shape and fetches the mesh from the shared cache.
 */
#include "Engine/Render/ShapeRenderer.h"

#include "Engine/Fields.h"
#include "Engine/Log.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/MeshBuilder.h"
#include "Engine/Render/MeshCache.h"
#include "Engine/SceneObject.h"

#include <fmt/format.h>

namespace Engine {

// Components are attached to their objects as soon as they are made, so the order renderers are made in is the
// order they were added in.
ShapeRenderer::ShapeRenderer() : _drawOrder(DrawList::NextOrder()) {}

// Covers a renderer destroyed without OnDisabled having run, which would otherwise stay in the
// list.
ShapeRenderer::~ShapeRenderer() { DrawList::Remove(*this); }

void ShapeRenderer::OnEnabled() { DrawList::Add(*this); }
void ShapeRenderer::OnDisabled() { DrawList::Remove(*this); }

void ShapeRenderer::VisitFields(FieldVisitor& v) {
    _mesh.reset();  // the visit may write the shape's fields
    v.Field("_kind", _kind);
    v.Field("_size", _size);
    v.Field("_radius", _radius);
    v.Field("_segments", _segments);
    v.Field("_material", _material);
    v.Field("_color", _color);
}

MeshShape ShapeRenderer::Shape() const {
    auto kind = MeshKindFromName(_kind);
    // The flag is never cleared, so a component warns once in its life even if it later gets
    // another unknown name.
    if (!kind && !_bWarned) {
        _bWarned = true;
        Log::Warning("Unknown shape \"" + _kind + "\" on " + Object().Name() +
                     "; drawn as a box (shapes: box, roundedBox, cylinder, sphere, cone, capsule, plane)");
    }
    const MeshKind shown = kind.value_or(MeshKind::Box);
    int segments = _segments;
    // The limit is that of the shape really drawn, so an unknown kind is held to the box's.
    // _segments itself keeps the number asked for.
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
    _mesh.reset();
}

// Returns a reference to the cached member, which SetShape and VisitFields empty; copy the pointer
// to hold on to a mesh across those calls.
const std::shared_ptr<const Mesh>& ShapeRenderer::DrawnMesh() const {
    if (!_mesh) _mesh = MeshCache::Shared().Get(Shape());
    return _mesh;
}

}  // namespace Engine
