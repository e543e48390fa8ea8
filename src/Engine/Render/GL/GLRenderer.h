#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Render/FontSet.h"
#include "Engine/Render/GlyphAtlas.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextLayout.h"

namespace Engine {

// The OpenGL 3.3 core backend. Screen passes draw into a picture of the screen's size that Present copies to the
// window, so the last frame can always be read back (screenshots) whatever the window does. Its GL objects live
// in the source file: this header carries no GL types, so code that draws through it never sees GL.
class GLRenderer : public Renderer {
public:
    // Needs a current OpenGL 3.3 core context; throws std::runtime_error saying what is missing.
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    const char* BackendName() const override { return "opengl"; }
    void Render(const RenderFrame& frame) override;
    Image ReadPixels(const RenderTexture& target) override;
    Image ReadScreen() override;

    // Copies the last screen picture onto framebuffer 0 (the window) of the given size; the caller swaps.
    void Present(int windowWidth, int windowHeight);
    // The fonts texts are set in (the game's default set unless changed).
    void SetFonts(FontSet& fonts);
    const GlyphAtlas& Atlas() const { return _atlas; }
    // "OpenGL <version> on <renderer>".
    std::string Describe() const;
    // Returns once everything asked of the GPU so far is drawn (benchmarks).
    void Finish();

private:
    struct Viewport {
        int X, Y, Width, Height;
    };
    struct CachedLayout {
        TextLayoutResult Layout;
        int64_t LastFrame = 0;
    };

    void DrawPass(const CameraPass& pass, unsigned int framebuffer, int targetWidth, int targetHeight);
    void DrawMeshes(const CameraPass& pass);
    void DrawQuad(const OverlayDraw& element, const QuadDraw& quad, const Matrix4& transform);
    void DrawText(const OverlayDraw& element, const TextDraw& text, const Matrix4& transform);
    void DrawParticles(const CameraPass& pass, const OverlayDraw& element, const ParticleDraw& particles,
                       const Viewport& viewport);
    const TextLayoutResult& LayoutFor(const TextDraw& text);
    void UploadAtlas();
    void ApplyClip(const OverlayDraw& element, const Viewport& viewport);
    // Blurs what the pass has drawn into its target so far, for a frosted pane of `strength` (hundredths of the
    // target's height of spread), and leaves the target bound again with the overlay's drawing state.
    void BlurBackdrop(float strength, const Viewport& viewport);
    void CheckErrors(const char* where);

    struct GLObjects;
    std::unique_ptr<GLObjects> _gl;
    Vector2 _blurCovers{1, 1};  // target pixels the blurred picture stands for
    int _drawWidth = 0, _drawHeight = 0;
    GlyphAtlas _atlas;
    FontSet* _fonts;
    std::unordered_map<std::string, CachedLayout> _layouts;
    std::vector<float> _scratch;
    int64_t _frame = 0;
    int _errorsLogged = 0;
};

}  // namespace Engine
