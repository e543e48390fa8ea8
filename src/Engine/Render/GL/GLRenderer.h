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

class GLProgram;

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
    // The screen picture the passes draw into (0 before the first screen pass), for overlays drawn on top.
    unsigned ScreenFramebuffer() const;
    int ScreenPictureWidth() const;
    int ScreenPictureHeight() const;
    // "OpenGL <version> on <renderer>".
    std::string Describe() const;
    // Returns once everything asked of the GPU so far is drawn (benchmarks).
    void Finish();
    // Draw calls the last Render made (benchmarks: meshes sharing a shape and panels in a row go as one).
    int DrawCallsLastFrame() const { return _drawCalls; }

private:
    struct Viewport {
        int X, Y, Width, Height;
    };
    struct Scissor {
        int X, Y, Width, Height;
        bool operator==(const Scissor&) const = default;
    };
    struct CachedLayout {
        TextLayoutResult Layout;
        int64_t LastFrame = 0;
    };
    // One mesh as an instance of its shape (the layout the mesh shaders read).
    struct MeshInstance {
        Matrix4 World;
        glm::mat3 NormalMatrix;
        Color SurfaceColor;
        float Lit;
    };
    // One draw call of meshes: instances of one shape that face the same way, in _meshInstances.
    struct MeshRun {
        const std::shared_ptr<const Mesh>* Shape;
        bool bClockwise;
        int First, Count;
    };
    // One panel or glyph (the layout the panel shaders read).
    struct PanelInstance {
        Matrix4 Transform;
        Vector4 Rect, Uv;
        Color Top, Bottom;
        Vector4 Shape;  // corner radius, outline, fill amount, fill mode
        Vector2 Look;   // alpha, kind (0 flat, 1 image, 2 glyph)
    };
    // What one overlay draw call shows: a run of panels and glyphs drawn with the same state, or one particle
    // batch (which has no instances).
    struct OverlayRun {
        bool bWorld = false;    // tested against the meshes' depth
        unsigned Features = 0;  // what the run's panels and glyphs need of the shader (PanelFeature bits)
        Scissor Clip{};
        unsigned Image = 0;        // the texture of the run's pictures (0: none)
        float BackdropBlur = 0;    // a frosted pane: drawn alone, after blurring what is behind it
        int First = 0, Count = 0;  // instances in _panelInstances
        const OverlayDraw* Particles = nullptr;
    };

    void DrawPass(const CameraPass& pass, unsigned int framebuffer, int targetWidth, int targetHeight);
    void DrawMeshes(const CameraPass& pass);
    void DrawOverlay(const CameraPass& pass, const Viewport& viewport);
    // Adds what an overlay element draws to the runs, starting a new run where the drawing state changes.
    void GatherQuad(const OverlayDraw& element, const QuadDraw& quad, const Matrix4& transform, OverlayRun state);
    void GatherText(const OverlayDraw& element, const TextDraw& text, const Matrix4& transform, OverlayRun state);
    void AddRun(const OverlayRun& state);
    // The panel shader variant with just the given PanelFeature bits, built the first time it is asked for.
    GLProgram& PanelProgramFor(unsigned features);
    void DrawParticles(const CameraPass& pass, const OverlayDraw& element, const ParticleDraw& particles,
                       const Viewport& viewport);
    const TextLayoutResult& LayoutFor(const TextDraw& text);
    void UploadAtlas();
    Scissor ClipFor(const OverlayDraw& element, const Viewport& viewport) const;
    // Blurs what the pass has drawn into its target so far, for a frosted pane of `strength` (hundredths of the
    // target's height of spread), and leaves the target bound again with the overlay's drawing state.
    void BlurBackdrop(float strength, const Viewport& viewport);
    // Fills the instance buffer with `bytes` for this pass's draws (orphaning what earlier draws still read).
    void UploadInstances(const void* data, size_t bytes);
    void CheckErrors(const char* where);

    struct GLObjects;
    std::unique_ptr<GLObjects> _gl;
    Vector2 _blurCovers{1, 1};  // target pixels the blurred picture stands for
    int _drawWidth = 0, _drawHeight = 0;
    GlyphAtlas _atlas;
    FontSet* _fonts;
    std::unordered_map<std::string, CachedLayout> _layouts;
    std::vector<float> _scratch;
    std::vector<MeshInstance> _meshInstances;  // this pass's meshes, in the order they are drawn
    std::vector<MeshRun> _meshRuns;
    std::vector<float> _groupNearest;            // DrawMeshes: the view depth of each shape's nearest solid mesh
    std::vector<PanelInstance> _panelInstances;  // this pass's panels and glyphs, in drawing order
    std::vector<OverlayRun> _runs;
    size_t _instanceCapacity = 0;  // bytes the instance buffer holds
    int _drawCalls = 0;
    int64_t _frame = 0;
    int _errorsLogged = 0;
};

}  // namespace Engine
