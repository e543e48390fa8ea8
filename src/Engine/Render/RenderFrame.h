#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Render/DrawCommands.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/SceneLighting.h"

namespace Engine {

enum class ClearMode : uint8_t { Nothing, DepthOnly, ColorAndDepth };

// What one camera draws this frame. View and projection are the usual left-handed pair: the view looks along +z,
// the projection maps to OpenGL's clip space (z from -1 to 1), as Projection makes them.
struct CameraPass {
    std::string Name;  // the camera's object name, for logs and tests
    int Depth = 0;     // passes draw from the lowest depth up; equal depths keep their order
    Matrix4 View{1.0f};
    Matrix4 Projection{1.0f};
    Rect Viewport;  // pixels of the target, origin bottom left; empty means the whole target
    ClearMode Clear = ClearMode::ColorAndDepth;
    Color ClearColor = Color::Black();
    uint32_t CullingMask = 0xFFFFFFFFu;     // layers this camera shows
    std::shared_ptr<RenderTexture> Target;  // none: the screen
    SceneLighting Lighting;
    std::vector<MeshDraw> Meshes;
    std::vector<OverlayDraw> Overlay;

    // Indices of Overlay in drawing order (sorting order, then order added).
    std::vector<int> OverlayOrder() const;
    bool Shows(int layer) const { return layer >= 0 && layer < 32 && ((CullingMask >> layer) & 1u) != 0; }
};

// Everything drawn in one frame.
struct RenderFrame {
    int ScreenWidth = 0, ScreenHeight = 0;
    std::vector<CameraPass> Passes;

    // Indices of Passes in drawing order (depth, then order added).
    std::vector<int> DrawOrder() const;
};

}  // namespace Engine
