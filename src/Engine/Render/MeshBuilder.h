#pragma once

#include <memory>

#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshShape.h"

namespace Engine {

// Builds the triangles of a procedural shape, with smooth normals on round surfaces and flat ones on faces.
class MeshBuilder {
public:
    // Segment counts above MaxSegmentsOf(kind) are built with that many.
    static std::shared_ptr<const Mesh> Build(const MeshShape& shape);

    static constexpr int DefaultRoundSegments = 32;   // cylinders, cones
    static constexpr int DefaultSphereSegments = 24;  // spheres, capsules
    static constexpr int DefaultCornerSegments = 4;   // rounded boxes, per quarter circle
    // The most segments a shape is built with (a rounded box: per corner); more ask for meshes of millions of
    // triangles that look no rounder. Larger counts are built with these.
    static constexpr int MaxSegments = 128;
    static constexpr int MaxCornerSegments = 32;
    static int MaxSegmentsOf(MeshKind kind) { return kind == MeshKind::RoundedBox ? MaxCornerSegments : MaxSegments; }
};

}  // namespace Engine
