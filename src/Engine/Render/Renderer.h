#pragma once

#include "Engine/Render/Image.h"
#include "Engine/Render/RenderFrame.h"
#include "Engine/Render/RenderTexture.h"

namespace Engine {

// Draws a frame's camera passes. Two backends: a null one for headless runs (it records what was asked) and the
// OpenGL one of the desktop window.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual const char* BackendName() const = 0;
    // Draws every pass in depth order into its target or the screen.
    virtual void Render(const RenderFrame& frame) = 0;
    // The pixels of an off-screen target, rows from the top.
    virtual Image ReadPixels(const RenderTexture& target) = 0;
    // The pixels of the last frame drawn to the screen, rows from the top.
    virtual Image ReadScreen() = 0;

    // Draws one pass into a fresh off-screen target of width x height and reads it back (thumbnails).
    Image RenderToImage(CameraPass pass, int width, int height, int depthBits = 24);

    // The renderer of the running app (the window's, or a null one headless); nullptr before one exists.
    static Renderer* Active() { return s_active; }
    static void SetActive(Renderer* renderer) { s_active = renderer; }

private:
    static inline Renderer* s_active = nullptr;
};

}  // namespace Engine
