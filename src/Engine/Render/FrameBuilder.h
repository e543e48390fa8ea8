#pragma once

#include <climits>

#include "Engine/Render/RenderFrame.h"

namespace Engine {

class Camera;

// Turns the loaded scenes into a frame's draw list. Each enabled camera gives one pass, in depth order, with its
// matrices, viewport, clear, culling mask and target; a pass holds the shapes and particle effects on the layers
// its mask shows, the world-space canvases it shows, and the screen-camera canvases that name it. Screen-overlay
// canvases go into a last pass over everything. Within a canvas, elements draw in hierarchy order; canvases and
// particle effects by sorting order; canvas-group opacity is in each element's colour.
class FrameBuilder {
public:
    static void Build(RenderFrame& frame);
    // The pass one camera draws, alone (captures and thumbnails).
    static CameraPass PassFor(const Camera& camera);

    static constexpr int OverlayDepth = INT_MAX;
    static constexpr const char* OverlayPassName = "Screen overlay";
};

}  // namespace Engine
