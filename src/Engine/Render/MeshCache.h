#pragma once

#include <memory>
#include <unordered_map>

#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshShape.h"

namespace Engine {

// Builds each procedural shape once: every item of a kind shares one mesh (and so one GPU copy).
class MeshCache {
public:
    // The cache the scene uses.
    static MeshCache& Shared();

    std::shared_ptr<const Mesh> Get(const MeshShape& shape);
    size_t Count() const { return _meshes.size(); }
    void Clear() { _meshes.clear(); }

private:
    std::unordered_map<MeshShape, std::shared_ptr<const Mesh>, MeshShapeHash> _meshes;
};

}  // namespace Engine
