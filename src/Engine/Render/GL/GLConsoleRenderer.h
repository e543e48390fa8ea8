#pragma once

struct ImDrawData;

namespace Engine {

class GLRenderer;

// Draws the debug console's frames with OpenGL onto the renderer's screen picture, so the console shows in the
// window and in screenshots alike. Needs the renderer's context current.
class GLConsoleRenderer {
public:
    GLConsoleRenderer();
    ~GLConsoleRenderer();
    GLConsoleRenderer(const GLConsoleRenderer&) = delete;
    GLConsoleRenderer& operator=(const GLConsoleRenderer&) = delete;

    void BeginFrame();
    // Draws `data` over what `renderer` drew this frame.
    void Draw(GLRenderer& renderer, ImDrawData* data);
};

}  // namespace Engine
