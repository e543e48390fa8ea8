/*
 * Meshes are built on first request, then shared.
 */
#include "Engine/Render/MeshCache.h"

#include "Engine/Render/MeshBuilder.h"

namespace Engine {

MeshCache& MeshCache::Shared() {
    static MeshCache cache;
    return cache;
}

std::shared_ptr<const Mesh> MeshCache::Get(const MeshShape& shape) {
    auto found = _meshes.find(shape);
    if (found != _meshes.end()) return found->second;
    auto mesh = MeshBuilder::Build(shape);
    // The key is the shape as asked for: Segments 0 and the explicit default count make two
    // entries.
    _meshes.emplace(shape, mesh);
    return mesh;
}

}  // namespace Engine
