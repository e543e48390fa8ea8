/*
 * Draws a single pass as a frame of its own through the backend's Render, then reads the target
 * back with ReadPixels.
 */
#include "Engine/Render/Renderer.h"

namespace Engine {

Image Renderer::RenderToImage(CameraPass pass, int width, int height, int depthBits) {
    auto target = RenderTexture::Create(width, height, depthBits);
    pass.Target = target;
    // Sizes are read back from the target, which raises them to at least 1: a width of 0 gives a
    // viewport 1 pixel wide.
    pass.Viewport = {0, 0, static_cast<float>(target->Width()), static_cast<float>(target->Height())};
    RenderFrame frame;
    frame.ScreenWidth = target->Width();
    frame.ScreenHeight = target->Height();
    frame.Passes.push_back(std::move(pass));
    Render(frame);
    return ReadPixels(*target);
}

}  // namespace Engine
