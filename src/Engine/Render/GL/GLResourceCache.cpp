/*
 * Makes the OpenGL copy of a mesh, texture or render target when it is first asked for and returns
 * that same copy afterwards. Each map entry holds the GL names with a weak_ptr to the source, so
 * the cache does not keep the object alive, and Sweep deletes the names whose source has expired.
 * Creating, freeing and destroying the cache all issue GL calls, so the context that owns the
 * names must be current. MakeTarget and FreeTarget touch no map and also serve targets held
 * elsewhere.
 */
#include "Engine/Render/GL/GLResourceCache.h"

#include <stdexcept>

#include <fmt/format.h>

namespace Engine {

namespace {

void FreeMesh(GLResourceCache::MeshBuffers& b) {
    glDeleteBuffers(1, &b.VertexBuffer);
    glDeleteBuffers(1, &b.IndexBuffer);
    glDeleteVertexArrays(1, &b.VertexArray);
    // Clears the names, so freeing twice is harmless: GL ignores deletion of name 0.
    b = {};
}

void Upload(GLuint name, const Texture& texture) {
    glBindTexture(GL_TEXTURE_2D, name);
    // This is context state, not texture state: it stays at 1 for later uploads too.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top-first, so texture coordinate v = 0 is the picture's top row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().Data());
    GLint filter = texture.Filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // GL's default minification filter expects mipmaps. Only level 0 exists here, so without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GLResourceCache::~GLResourceCache() {
    for (auto& [id, e] : _meshes) FreeMesh(e.Buffers);
    for (auto& [id, e] : _textures) glDeleteTextures(1, &e.Name);
    for (auto& [id, e] : _targets) FreeTarget(e.Buffers);
}

GLResourceCache::MeshBuffers& GLResourceCache::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
    auto found = _meshes.find(mesh->Id());
    if (found != _meshes.end()) return found->second.Buffers;
    MeshBuffers b;
    glGenVertexArrays(1, &b.VertexArray);
    glGenBuffers(1, &b.VertexBuffer);
    glGenBuffers(1, &b.IndexBuffer);
    // The vertex array records the attribute pointers and the index buffer binding made below, so
    // it has to be bound first.
    glBindVertexArray(b.VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, b.VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Vertices().size() * sizeof(MeshVertex)),
                 mesh->Vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Indices().size() * sizeof(uint32_t)),
                 mesh->Indices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, Normal)));
    // Unbound before anything else binds an index buffer, which would otherwise replace the one
    // recorded in this vertex array.
    glBindVertexArray(0);
    b.IndexCount = static_cast<GLsizei>(mesh->Indices().size());
    // The reference stays good while other meshes are added, because unordered_map does not move
    // its elements; it ends when Sweep erases the entry.
    return _meshes.emplace(mesh->Id(), MeshEntry{mesh, b}).first->second.Buffers;
}

GLuint GLResourceCache::TextureFor(const std::shared_ptr<const Texture>& texture) {
    // A new id gets an entry with Name 0 and Version 0, so the name is generated below, and the
    // pixels go up as long as the texture's own version is not 0.
    auto& e = _textures[texture->Id()];
    if (e.Name == 0) {
        glGenTextures(1, &e.Name);
        e.Source = texture;
    }
    // Any difference counts, not just a higher number. The upload reuses the same name, so names
    // returned earlier show the new pixels.
    if (e.Version != texture->Version()) {
        Upload(e.Name, *texture);
        e.Version = texture->Version();
    }
    return e.Name;
}

// Leaves the new framebuffer and colour texture bound, so the caller must bind its own framebuffer
// again before drawing elsewhere.
GLResourceCache::Target GLResourceCache::MakeTarget(int width, int height, int depthBits) {
    Target t;
    t.Width = width;
    t.Height = height;
    glGenFramebuffers(1, &t.Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.Framebuffer);
    glGenTextures(1, &t.Color);
    glBindTexture(GL_TEXTURE_2D, t.Color);
    // A null pointer only reserves storage; the contents are undefined until the target is cleared
    // or drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.Color, 0);
    if (depthBits > 0) {
        glGenRenderbuffers(1, &t.Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.Depth);
        // For example, 32 bits gives the float format, 24 gives depth with stencil, and 16 or
        // fewer gives 16-bit depth.
        GLenum format = depthBits > 24   ? GL_DEPTH_COMPONENT32F
                        : depthBits > 16 ? GL_DEPTH24_STENCIL8
                                         : GL_DEPTH_COMPONENT16;
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        // Only the packed format carries stencil; a depth-only format on the combined attachment
        // would leave the framebuffer incomplete.
        GLenum attachment = format == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, t.Depth);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Frees the names before throwing, since the caller never receives them.
        FreeTarget(t);
        throw std::runtime_error(
            fmt::format("Could not make an off-screen target of {0}x{1} (status {2:#x})", width, height, status));
    }
    return t;
}

void GLResourceCache::FreeTarget(Target& t) {
    if (t.Framebuffer) glDeleteFramebuffers(1, &t.Framebuffer);
    if (t.Color) glDeleteTextures(1, &t.Color);
    if (t.Depth) glDeleteRenderbuffers(1, &t.Depth);
    t = {};
}

const GLResourceCache::Target& GLResourceCache::TargetFor(const std::shared_ptr<RenderTexture>& target) {
    auto found = _targets.find(target->Id());
    // A hit does not compare sizes: the target keeps the size and depth its source had on first
    // use.
    if (found != _targets.end()) return found->second.Buffers;
    // If this throws, nothing has been stored, so the next call tries again.
    Target t = MakeTarget(target->Width(), target->Height(), target->DepthBits());
    return _targets.emplace(target->Id(), TargetEntry{target, t}).first->second.Buffers;
}

const GLResourceCache::Target* GLResourceCache::FindTarget(uint64_t id) const {
    auto found = _targets.find(id);
    // The pointer lasts until Sweep erases the entry.
    return found != _targets.end() ? &found->second.Buffers : nullptr;
}

void GLResourceCache::Sweep() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.Source.expired()) {
            FreeMesh(it->second.Buffers);
            // erase returns the next entry, so the iterator advances by hand only when nothing was
            // removed.
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.Source.expired()) {
            glDeleteTextures(1, &it->second.Name);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _targets.begin(); it != _targets.end();) {
        if (it->second.Source.expired()) {
            FreeTarget(it->second.Buffers);
            it = _targets.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
