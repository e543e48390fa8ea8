#pragma once

#include <memory>

#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshShape.h"

namespace Engine {

// Builds the triangles of a procedural shape, with smooth normals on round surfaces and flat ones on faces.
class MeshBuilder {
public:
    static std::shared_ptr<const Mesh> Build(const MeshShape& shape);

    static constexpr int DefaultRoundSegments = 32;   // cylinders, cones
    static constexpr int DefaultSphereSegments = 24;  // spheres, capsules
    static constexpr int DefaultCornerSegments = 4;   // rounded boxes, per quarter circle
};

}  // namespace Engine
