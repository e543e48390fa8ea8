/*
 * Takes over the vertex and index lists, throws if they don't fit together, and measures the
 * bounds.
 */
#include "Engine/Render/Mesh.h"

#include <stdexcept>

#include "Engine/Render/ResourceId.h"

namespace Engine {

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices)
    : _id(NewRenderResourceId()), _vertices(std::move(vertices)), _indices(std::move(indices)) {
    if (_indices.size() % 3 != 0) throw std::invalid_argument("Mesh index count must be a multiple of 3");
    for (uint32_t i : _indices)
        if (i >= _vertices.size()) throw std::out_of_range("Mesh index points past the vertices");
    // Starting from a real vertex keeps the origin out of the bounds: x values 2 and 3 give 2..3,
    // not 0..3.
    if (!_vertices.empty()) {
        _min = _max = _vertices[0].Position;
        for (const auto& v : _vertices) {
            _min = glm::min(_min, v.Position);
            _max = glm::max(_max, v.Position);
        }
    }
}

}  // namespace Engine
