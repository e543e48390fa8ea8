#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Math.h"

namespace Engine {

struct MeshVertex {
    Vector3 Position;
    Vector3 Normal;
};

// Triangles ready to draw. Winding: for each triangle (a, b, c), cross(b - a, c - a) points out of the surface.
// Immutable once made, so backends can upload it once and keep it while the mesh lives.
class Mesh {
public:
    Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

    uint64_t Id() const { return _id; }
    const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }
    Vector3 BoundsMin() const { return _min; }
    Vector3 BoundsMax() const { return _max; }

private:
    uint64_t _id;
    std::vector<MeshVertex> _vertices;
    std::vector<uint32_t> _indices;
    Vector3 _min{0}, _max{0};
};

}  // namespace Engine
