#pragma once

#include <atomic>
#include <cstdint>

namespace Engine {

// Process-wide unique ids for meshes, textures and off-screen targets; backends key their GPU copies by them, so
// an id is never reused even when memory is.
inline uint64_t NewRenderResourceId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace Engine
