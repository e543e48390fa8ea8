#pragma once

#include <cstdint>
#include <memory>

#include "Engine/CameraTarget.h"

namespace Engine {

// An off-screen picture a camera can draw into instead of the screen (thumbnails, captures). It has no pixels on
// the CPU side: read it back through the renderer. Cameras take it as their target.
class RenderTexture : public CameraTarget {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24) {
        return std::make_shared<RenderTexture>(width, height, depthBits);
    }

    uint64_t Id() const { return _id; }
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    int DepthBits() const { return _depthBits; }

private:
    uint64_t _id;
    int _width, _height, _depthBits;
};

}  // namespace Engine
