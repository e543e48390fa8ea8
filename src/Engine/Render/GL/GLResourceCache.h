#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "Engine/Render/Mesh.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Texture.h"

namespace Engine {

// The GPU copies of meshes, textures and off-screen targets, keyed by the objects' ids. A copy lives as long as
// its object: Sweep frees the copies of objects that are gone.
class GLResourceCache {
public:
    struct MeshBuffers {
        GLuint VertexArray = 0, VertexBuffer = 0, IndexBuffer = 0;
        GLsizei IndexCount = 0;
        bool bInstanced = false;  // the renderer has added its per-instance attributes to the vertex array
    };
    struct Target {
        GLuint Framebuffer = 0, Color = 0, Depth = 0;
        int Width = 0, Height = 0;
    };

    GLResourceCache() = default;
    ~GLResourceCache();
    GLResourceCache(const GLResourceCache&) = delete;
    GLResourceCache& operator=(const GLResourceCache&) = delete;

    MeshBuffers& MeshFor(const std::shared_ptr<const Mesh>& mesh);
    // Uploads again when the texture's pixels changed since last time.
    GLuint TextureFor(const std::shared_ptr<const Texture>& texture);
    const Target& TargetFor(const std::shared_ptr<RenderTexture>& target);
    // The target of an id drawn before, or nullptr.
    const Target* FindTarget(uint64_t id) const;

    void Sweep();

    // Framebuffer with an RGBA colour texture and (when depthBits > 0) a depth buffer.
    static Target MakeTarget(int width, int height, int depthBits);
    static void FreeTarget(Target& target);

private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> Source;
        MeshBuffers Buffers;
    };
    struct TextureEntry {
        std::weak_ptr<const Texture> Source;
        GLuint Name = 0;
        uint32_t Version = 0;
    };
    struct TargetEntry {
        std::weak_ptr<RenderTexture> Source;
        Target Buffers;
    };

    std::unordered_map<uint64_t, MeshEntry> _meshes;
    std::unordered_map<uint64_t, TextureEntry> _textures;
    std::unordered_map<uint64_t, TargetEntry> _targets;
};

}  // namespace Engine
