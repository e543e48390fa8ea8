/*
 * Draws a RenderFrame with OpenGL 3.3. Render takes the passes in draw order, and DrawPass sends
 * each to its own target or to the shared screen picture, meshes first and overlay after. Meshes,
 * and likewise panels and glyphs, are gathered as instance records in runs, uploaded in one go and
 * drawn with one call per run. Text goes through cached layouts whose glyph rectangles point into
 * the atlas, so layouts and atlas are emptied together. Present and ReadScreen work from the
 * screen picture that Render left behind.
 */
#include "Engine/Render/GL/GLRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include <epoxy/gl.h>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Log.h"
#include "Engine/Render/GL/GLProgram.h"
#include "Engine/Render/GL/GLResourceCache.h"
#include "Engine/Render/GL/GLShaders.h"
#include "Engine/Render/Projection.h"

namespace Engine {

namespace {

constexpr int AtlasSize = 2048;

// The sign of the upper 3x3 determinant tells whether a transform mirrors: scaling by (-1, 1, 1)
// gives -1, a plain rotation gives 1.
float Det3(const Matrix4& m) { return glm::determinant(glm::mat3(m)); }

void AppendKey(std::string& key, const void* data, size_t size) { key.append(static_cast<const char*>(data), size); }

// Everything that changes how a text is laid out, as one string.
std::string LayoutKey(const TextDraw& t) {
    // Tint and opacity stay out of the key, so a fading text keeps its layout. The font set is
    // left out as well, which is why SetFonts has to clear the layouts.
    std::string key = t.Text;
    key.push_back('\0');
    const TextStyle& s = t.Style;
    float numbers[] = {s.FontSize, s.LineSpacing, s.MinFontSize, t.Area.x, t.Area.y, t.Area.width, t.Area.height};
    AppendKey(key, numbers, sizeof(numbers));
    // The flags go in as single bytes, since appending the style struct whole would also copy
    // padding bytes, whose values are not fixed, and equal styles could then give different keys.
    uint8_t flags[] = {static_cast<uint8_t>(s.Horizontal), static_cast<uint8_t>(s.Vertical),
                       static_cast<uint8_t>(s.bWrap)};
    AppendKey(key, flags, sizeof(flags));
    return key;
}

// What a run of panels and glyphs asks of the panel shader, one bit per entry of GLShaders::PanelFeatureNames.
enum PanelFeature : unsigned {
    Glyphs = 1u << 0,
    Panels = 1u << 1,
    Images = 1u << 2,
    Fills = 1u << 3,
    RadialFills = 1u << 4,
    Backdrop = 1u << 5,
};
constexpr size_t PanelFeatureCount = std::size(GLShaders::PanelFeatureNames);
// Backdrop has to stay the highest bit: the feature count sizes the PanelPrograms table (6
// features, 64 slots) and sets how many defines PanelProgramFor writes.
static_assert(Backdrop == 1u << (PanelFeatureCount - 1), "a bit for each panel shader feature");

// Where one per-instance attribute sits in an instance record.
struct InstanceAttribute {
    GLuint Location;
    GLint Components;
    size_t Offset;
};

}  // namespace

// What the renderer holds of OpenGL, kept out of its header so that code drawing through it never sees GL.
struct GLRenderer::GLObjects {
    std::unique_ptr<GLProgram> MeshProgram, ParticleProgram, BlurProgram;
    // The index is the feature mask itself, so Glyphs | Panels is slot 3.
    std::unique_ptr<GLProgram> PanelPrograms[1u << PanelFeatureCount];  // by PanelFeature bits, made when first used
    GLResourceCache Cache;
    GLResourceCache::Target Screen;
    // The picture behind frosted panes: a copy of the target, blurred one way into the second and back.
    GLResourceCache::Target BlurA, BlurB, BlurHalf;
    // DrawPass sets this and BlurBackdrop reads it, both to copy what is drawn so far and to bind
    // the target again afterwards.
    GLuint DrawFramebuffer = 0;                  // the target of the pass being drawn
    GLuint QuadVertexArray = 0, QuadBuffer = 0;  // the unit square, for whole-target sweeps
    GLuint PanelVertexArray = 0;
    // Per-instance attributes of the pass's meshes, then of its panels and glyphs: filled afresh for each.
    GLuint InstanceBuffer = 0;
    GLuint ParticleVertexArray = 0, ParticleBuffer = 0;
    GLuint AtlasTexture = 0;

    // The per-instance attributes the shaders read (their locations are in GLShaders).
    static constexpr size_t M = offsetof(MeshInstance, World), N = offsetof(MeshInstance, NormalMatrix);
    // A matrix attribute takes one location per column. World fills locations 2 to 5 with four
    // floats each, 16 bytes apart; the normal matrix fills 6 to 8 with three floats each, 12 bytes
    // apart.
    static constexpr InstanceAttribute MeshAttributes[] = {{2, 4, M},
                                                           {3, 4, M + 16},
                                                           {4, 4, M + 32},
                                                           {5, 4, M + 48},
                                                           {6, 3, N},
                                                           {7, 3, N + 12},
                                                           {8, 3, N + 24},
                                                           {9, 4, offsetof(MeshInstance, SurfaceColor)},
                                                           {10, 1, offsetof(MeshInstance, Lit)}};
    static constexpr size_t T = offsetof(PanelInstance, Transform);
    // These attributes are per instance, without a per-vertex one among them; the six vertices of
    // a panel share one record. Offsets come from PanelInstance, so a change to its fields has to
    // keep the component counts here in step.
    static constexpr InstanceAttribute PanelAttributes[] = {{0, 4, T},
                                                            {1, 4, T + 16},
                                                            {2, 4, T + 32},
                                                            {3, 4, T + 48},
                                                            {4, 4, offsetof(PanelInstance, Rect)},
                                                            {5, 4, offsetof(PanelInstance, Uv)},
                                                            {6, 4, offsetof(PanelInstance, Top)},
                                                            {7, 4, offsetof(PanelInstance, Bottom)},
                                                            {8, 4, offsetof(PanelInstance, Shape)},
                                                            {9, 2, offsetof(PanelInstance, Look)}};

    // Points the bound vertex array's per-instance attributes at the records from `first` on.
    template <size_t Count>
    void PointAt(const InstanceAttribute (&attributes)[Count], GLsizei stride, size_t first) const {
        // glVertexAttribPointer stores the buffer bound at the time of the call in the vertex
        // array, so the instance buffer must be bound first.
        glBindBuffer(GL_ARRAY_BUFFER, InstanceBuffer);
        // The run's start is folded into each pointer because OpenGL 3.3 has no base-instance draw
        // call. With `first` 3 and an offset of 64, an attribute starts at 3 * stride + 64.
        for (const InstanceAttribute& a : attributes)
            glVertexAttribPointer(a.Location, a.Components, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(first * static_cast<size_t>(stride) + a.Offset));
    }
};

// The context must already be current. The version is checked before the first shader is compiled,
// so an old context fails with a clear message and not with a shader log.
GLRenderer::GLRenderer()
    : _gl(std::make_unique<GLObjects>()), _atlas(AtlasSize, AtlasSize), _fonts(&FontSet::Default()) {
    // epoxy gives the version as ten times the major number plus the minor: 33 is 3.3, and a 2.1
    // context returns 21 and is refused.
    int version = epoxy_gl_version();
    if (version < 33)
        throw std::runtime_error(
            fmt::format("OpenGL 3.3 is needed, this context offers {0}.{1}", version / 10, version % 10));
    _gl->MeshProgram = std::make_unique<GLProgram>("meshes", GLShaders::MeshVertex, GLShaders::MeshFragment);
    // The variants every screen uses are built up front, so that the first frames do not wait for them.
    PanelProgramFor(Glyphs | Panels);
    PanelProgramFor(Glyphs | Panels | Images);
    _gl->ParticleProgram =
        std::make_unique<GLProgram>("particles", GLShaders::ParticleVertex, GLShaders::ParticleFragment);
    _gl->BlurProgram = std::make_unique<GLProgram>("blur", GLShaders::BlurVertex, GLShaders::BlurFragment);

    // The corners are in triangle-strip order: (0,0), (1,0), (0,1), (1,1). BlurBackdrop draws
    // these four vertices for each sweep.
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &_gl->QuadVertexArray);
    glGenBuffers(1, &_gl->QuadBuffer);
    glBindVertexArray(_gl->QuadVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _gl->QuadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

    glGenBuffers(1, &_gl->InstanceBuffer);
    glGenVertexArrays(1, &_gl->PanelVertexArray);
    glBindVertexArray(_gl->PanelVertexArray);
    // Enabling and divisor are kept in the vertex array, so once is enough. A divisor of 1 moves
    // to the next record per instance instead of per vertex. The pointers are left to PointAt, as
    // they change with each run.
    for (const InstanceAttribute& a : GLObjects::PanelAttributes) {
        glEnableVertexAttribArray(a.Location);
        glVertexAttribDivisor(a.Location, 1);
    }

    glGenVertexArrays(1, &_gl->ParticleVertexArray);
    glGenBuffers(1, &_gl->ParticleBuffer);
    glBindVertexArray(_gl->ParticleVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _gl->ParticleBuffer);
    // A particle vertex is 9 floats: position (3), texture coordinates (2) and colour (4), hence
    // the byte offsets 0, 12 and 20. DrawParticles writes its vertices in this order.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(20));
    glBindVertexArray(0);

    glGenTextures(1, &_gl->AtlasTexture);
    glBindTexture(GL_TEXTURE_2D, _gl->AtlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // One byte of coverage per texel. The texture has no mipmaps, so the linear filter below is
    // required: GL's default minifying filter expects them and would leave the texture incomplete.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _atlas.Width(), _atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 _atlas.Coverage().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    int first = 0, end = 0;
    // The whole atlas has just been uploaded, so the rows marked so far are taken and dropped;
    // otherwise the first UploadAtlas could send them again.
    _atlas.TakeDirtyRows(first, end);
    CheckErrors("setting up");
}

// The context must still be current, for this body and also for the members destroyed after it:
// the shader programs in _gl delete their GL objects then.
GLRenderer::~GLRenderer() {
    GLResourceCache::FreeTarget(_gl->Screen);
    GLResourceCache::FreeTarget(_gl->BlurA);
    GLResourceCache::FreeTarget(_gl->BlurB);
    GLResourceCache::FreeTarget(_gl->BlurHalf);
    glDeleteTextures(1, &_gl->AtlasTexture);
    GLuint buffers[] = {_gl->QuadBuffer, _gl->InstanceBuffer, _gl->ParticleBuffer};
    glDeleteBuffers(3, buffers);
    GLuint arrays[] = {_gl->QuadVertexArray, _gl->PanelVertexArray, _gl->ParticleVertexArray};
    glDeleteVertexArrays(3, arrays);
}

std::string GLRenderer::Describe() const {
    auto text = [](GLenum name) {
        // glGetString returns null on failure, for example without a current context, and a
        // std::string must not be built from null.
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return fmt::format("OpenGL {0} on {1}", text(GL_VERSION), text(GL_RENDERER));
}

// Blocks until the GL has carried out the commands given so far.
void GLRenderer::Finish() { glFinish(); }

// Keeps a pointer, so `fonts` must outlive its use here. Layouts made with the old fonts hold
// glyph rectangles in the atlas, so both are emptied in the same step.
void GLRenderer::SetFonts(FontSet& fonts) {
    _fonts = &fonts;
    _layouts.clear();
    _atlas.Reset();
}

void GLRenderer::CheckErrors(const char* where) {
    // GL may hold several error flags at once, and each glGetError call returns and clears one, so
    // the loop runs until none is left.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        // The count runs on across calls, so a fault that repeats each frame fills eight log lines
        // and no more.
        if (_errorsLogged < 8) Log::Error(fmt::format("OpenGL error {0:#x} while {1}", e, where));
        ++_errorsLogged;
    }
}

// Zero until Render has met a pass without a target; GLConsoleRenderer checks for this before
// drawing.
unsigned GLRenderer::ScreenFramebuffer() const { return _gl->Screen.Framebuffer; }
int GLRenderer::ScreenPictureWidth() const { return _gl->Screen.Width; }
int GLRenderer::ScreenPictureHeight() const { return _gl->Screen.Height; }

void GLRenderer::Render(const RenderFrame& frame) {
    ++_frame;
    _drawCalls = 0;
    // Runs before the first pass asks the cache for a mesh, texture or target, so the frame's own
    // lookups come after the sweep.
    _gl->Cache.Sweep();
    if (_atlas.IsFull()) {
        // Glyphs that did not fit last frame: start the atlas afresh; texts lay out again as they are drawn.
        _atlas.Reset();
        _layouts.clear();
    }
    // Texts that change leave a layout behind for each version. Past 512 entries, those unused for
    // more than two frames go: in frame 100, one last used in frame 98 stays and one from frame 97
    // is erased.
    if (_layouts.size() > 512) {
        for (auto it = _layouts.begin(); it != _layouts.end();)
            it = _frame - it->second.LastFrame > 2 ? _layouts.erase(it) : std::next(it);
    }

    // A minimised window can report a size of 0, and a target needs at least one pixel each way.
    int screenWidth = std::max(1, frame.ScreenWidth);
    int screenHeight = std::max(1, frame.ScreenHeight);
    bool drawsScreen = std::any_of(frame.Passes.begin(), frame.Passes.end(), [](auto& p) { return !p.Target; });
    // Without a screen pass the old picture is left alone, at its old size, and Present keeps
    // showing it.
    if (drawsScreen && (_gl->Screen.Width != screenWidth || _gl->Screen.Height != screenHeight)) {
        GLResourceCache::FreeTarget(_gl->Screen);
        _gl->Screen = GLResourceCache::MakeTarget(screenWidth, screenHeight, 24);
        glBindFramebuffer(GL_FRAMEBUFFER, _gl->Screen.Framebuffer);
        // New storage has undefined contents and the first pass need not clear it, so it starts
        // out black.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    for (int index : frame.DrawOrder()) {
        const CameraPass& pass = frame.Passes[index];
        if (pass.Target) {
            const auto& target = _gl->Cache.TargetFor(pass.Target);
            // An off-screen pass uses the size of the cached target, not the frame's screen size.
            DrawPass(pass, target.Framebuffer, target.Width, target.Height);
        } else {
            DrawPass(pass, _gl->Screen.Framebuffer, _gl->Screen.Width, _gl->Screen.Height);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckErrors("drawing a frame");
}

// Sets the viewport, write masks and clear that the pass asks for, then draws meshes and overlay.
// The target and its size are also stored in members, because BlurBackdrop needs them later in the
// same pass.
void GLRenderer::DrawPass(const CameraPass& pass, GLuint framebuffer, int targetWidth, int targetHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    _gl->DrawFramebuffer = framebuffer;
    _drawWidth = targetWidth;
    _drawHeight = targetHeight;
    Viewport vp{0, 0, targetWidth, targetHeight};
    // An empty viewport rectangle means the whole target. Otherwise each value is rounded on its
    // own: x 10.4 with width 99.6 gives 10 and 100.
    if (pass.Viewport.width > 0 && pass.Viewport.height > 0) {
        vp.X = static_cast<int>(std::lround(pass.Viewport.x));
        vp.Y = static_cast<int>(std::lround(pass.Viewport.y));
        vp.Width = static_cast<int>(std::lround(pass.Viewport.width));
        vp.Height = static_cast<int>(std::lround(pass.Viewport.height));
    }
    glViewport(vp.X, vp.Y, vp.Width, vp.Height);
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but obeys the scissor, so this keeps one camera's clear from
    // wiping the rest of a shared target.
    glScissor(vp.X, vp.Y, vp.Width, vp.Height);
    // glClear obeys the write masks too; with depth writes off, the depth buffer would keep its
    // old values.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (pass.Clear == ClearMode::ColorAndDepth) {
        glClearColor(pass.ClearColor.r, pass.ClearColor.g, pass.ClearColor.b, pass.ClearColor.a);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.Clear == ClearMode::DepthOnly) {
        glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    DrawMeshes(pass);
    DrawOverlay(pass, vp);
    glDisable(GL_SCISSOR_TEST);
}

// Gives the element's clip in target pixels, cut to the viewport. Clip rectangles are relative to
// the viewport's corner, so its X and Y are added.
GLRenderer::Scissor GLRenderer::ClipFor(const OverlayDraw& element, const Viewport& vp) const {
    int x0 = vp.X, y0 = vp.Y, x1 = vp.X + vp.Width, y1 = vp.Y + vp.Height;
    if (element.Clip) {
        const Rect& c = *element.Clip;
        // Low edges round down and high edges round up, so partly covered pixels stay in. For x
        // 10.3 and width 20.5 in a viewport at 100, the span is 110 to 131, 21 pixels wide.
        x0 = std::max(x0, vp.X + static_cast<int>(std::floor(c.x)));
        y0 = std::max(y0, vp.Y + static_cast<int>(std::floor(c.y)));
        x1 = std::min(x1, vp.X + static_cast<int>(std::ceil(c.x + c.width)));
        y1 = std::min(y1, vp.Y + static_cast<int>(std::ceil(c.y + c.height)));
    }
    // A clip wholly outside the viewport would give a negative size, which glScissor rejects as an
    // error; 0 simply draws nothing.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Replaces what the buffer held, so draws that use the earlier records must be issued first.
// DrawMeshes finishes its draws before DrawOverlay uploads.
void GLRenderer::UploadInstances(const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, _gl->InstanceBuffer);
    // Growth at least doubles, so slowly rising counts do not resize each frame: with 1000 bytes
    // held and 1200 needed, the capacity becomes 2000.
    if (bytes > _instanceCapacity) _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
    // Fresh storage each time, so the driver need not wait for earlier draws that still read the old records.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Copies the target as drawn so far, shrinks it and blurs it across and then down, leaving the
// result in BlurA. Framebuffer, viewport, scissor test and blending are put back; program,
// texture, vertex array and depth test are not, so DrawOverlay resets its own record of them.
void GLRenderer::BlurBackdrop(float strength, const Viewport& vp) {
    // Blurs are made on a smaller copy (a half, a quarter for wide ones): once blurred it looks the same and costs
    // a fraction of the work, which software renderers notice.
    const float sigmaFull = strength / 100.0f * static_cast<float>(_drawHeight);
    const int shrink = sigmaFull > 12 ? 4 : sigmaFull > 2 ? 2 : 1;
    // Whole multiples of the shrink, so every step halves exactly (an odd last row or column is left out).
    const int w = std::max(1, _drawWidth / shrink), h = std::max(1, _drawHeight / shrink);
    // The target area the copy stands for: a width of 1923 with shrink 4 gives w 480 and covers
    // 1920. DrawOverlay hands this to the shader as uTargetSize.
    _blurCovers = Vector2{static_cast<float>(w * shrink), static_cast<float>(h * shrink)};
    // BlurA and BlurB are made and freed as a pair of one size, so checking one is enough.
    if (_gl->BlurA.Width != w || _gl->BlurA.Height != h) {
        GLResourceCache::FreeTarget(_gl->BlurA);
        GLResourceCache::FreeTarget(_gl->BlurB);
        _gl->BlurA = GLResourceCache::MakeTarget(w, h, 0);
        _gl->BlurB = GLResourceCache::MakeTarget(w, h, 0);
        for (GLuint texture : {_gl->BlurA.Color, _gl->BlurB.Color}) {
            glBindTexture(GL_TEXTURE_2D, texture);
            // The blur reads beyond the picture near its border; clamping repeats the edge pixels
            // there instead of bringing in the opposite side.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
    }
    // Blits and draws both obey the scissor, which still holds an element's clip. Blending must be
    // off as well, so that each sweep replaces what its target held.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // Halving with a linear filter averages each 2x2 block exactly; a quarter is made by halving twice, so fine
    // detail (stripes, text) averages out instead of aliasing.
    const int hw = w * 2, hh = h * 2;  // the half-size copy on the way to a quarter
    if (shrink == 4 && (_gl->BlurHalf.Width != hw || _gl->BlurHalf.Height != hh)) {
        // Made before any binding below: making a target binds it.
        GLResourceCache::FreeTarget(_gl->BlurHalf);
        _gl->BlurHalf = GLResourceCache::MakeTarget(hw, hh, 0);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _gl->DrawFramebuffer);
    if (shrink == 4) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _gl->BlurHalf.Framebuffer);
        glBlitFramebuffer(0, 0, hw * 2, hh * 2, 0, 0, hw, hh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _gl->BlurHalf.Framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _gl->BlurA.Framebuffer);
        glBlitFramebuffer(0, 0, hw, hh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    } else {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _gl->BlurA.Framebuffer);
        glBlitFramebuffer(0, 0, w * shrink, h * shrink, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }

    // Blurring a copy shrunk four times needs a quarter of the spread: 21.6 becomes 5.4. The floor
    // of 0.5 keeps the spread above zero even for a tiny strength.
    const float sigma = std::max(sigmaFull / static_cast<float>(shrink), 0.5f);
    GLProgram& p = *_gl->BlurProgram;
    p.Use();
    p.Set("uSource", 0);
    p.Set("uSigma", sigma);
    // Three sigmas hold nearly the whole weight of a Gaussian: sigma 5.4 gives a radius of 17. The
    // cap of 96 bounds the samples per pixel once sigma passes 32.
    p.Set("uRadius", std::clamp(static_cast<int>(std::ceil(sigma * 3)), 1, 96));
    glViewport(0, 0, w, h);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_gl->QuadVertexArray);
    // The first sweep steps one texel sideways from A into B, the second one texel along the
    // height from B back into A. Two passes cost far fewer samples than one square blur. A target
    // cannot be read while it is drawn to, hence the pair.
    const struct {
        const GLResourceCache::Target& From;
        const GLResourceCache::Target& To;
        Vector2 Step;
    } sweeps[] = {{_gl->BlurA, _gl->BlurB, {1.0f / static_cast<float>(w), 0}},
                  {_gl->BlurB, _gl->BlurA, {0, 1.0f / static_cast<float>(h)}}};
    for (const auto& sweep : sweeps) {
        glBindFramebuffer(GL_FRAMEBUFFER, sweep.To.Framebuffer);
        glBindTexture(GL_TEXTURE_2D, sweep.From.Color);
        p.Set("uStep", sweep.Step);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++_drawCalls;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, _gl->DrawFramebuffer);
    glViewport(vp.X, vp.Y, vp.Width, vp.Height);
    // Only the test was switched off; the scissor rectangle is still the one set before the blur,
    // so DrawOverlay's record of it stays true.
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    CheckErrors("blurring behind a pane");
}

// Splits the visible meshes into solid and see-through, orders each set, joins neighbours into
// instanced runs, uploads the records once and draws. Solids come first because see-through meshes
// blend over them and are tested against their depth.
void GLRenderer::DrawMeshes(const CameraPass& pass) {
    if (pass.Meshes.empty()) return;
    Matrix4 viewProjection = pass.Projection * pass.View;
    // Found once per pass and multiplied into each mesh's own sign, since a mirroring projection
    // flips the winding of everything it shows.
    float projectionSign = Det3(pass.Projection) >= 0 ? 1.0f : -1.0f;

    std::vector<const MeshDraw*> opaque, transparent;
    for (const MeshDraw& draw : pass.Meshes) {
        // Fully clear meshes are skipped. An alpha from 0.999 up counts as solid, so tiny rounding
        // losses do not push a mesh into the sorted, blended set.
        if (!draw.Shape || !pass.Shows(draw.Layer) || draw.Surface.BaseColor.a <= 0) continue;
        (draw.Surface.BaseColor.a < 0.999f ? transparent : opaque).push_back(&draw);
    }
    // See-through meshes go after the solid ones, farthest first.
    auto viewDepth = [&](const MeshDraw* d) { return (pass.View * d->World[3]).z; };
    std::stable_sort(transparent.begin(), transparent.end(),
                     [&](auto* a, auto* b) { return viewDepth(a) > viewDepth(b); });
    // Which solid mesh is drawn first barely changes the picture (the depth test decides; only where two surfaces
    // meet at exactly the same depth does the later one show), so solid meshes of one shape go together, nearest
    // first, and shapes go in the order of their nearest mesh: what stands in front (items, boxes, the shelf) is
    // drawn before the big surfaces behind it (floor, walls), and the depth test spares the shading of what is
    // hidden, which is most of a frame's pixels on a software driver. Shapes whose nearest meshes are as near keep
    // the order they first come in.
    struct Solid {
        size_t Group;
        float Depth;
        const MeshDraw* Draw;
    };
    std::unordered_map<uint64_t, size_t> groupOf;
    std::vector<Solid> grouped;
    grouped.reserve(opaque.size());
    std::vector<float> nearest;  // by group: the view depth of its nearest mesh
    for (const MeshDraw* d : opaque) {
        // Shape ids become dense group numbers in the order they first appear: the first is 0, the
        // next new one 1. The number also indexes `nearest`, which grows by one entry for each new
        // group.
        auto [at, added] = groupOf.try_emplace(d->Shape->Id(), groupOf.size());
        const float depth = viewDepth(d);
        if (added) nearest.push_back(depth);
        nearest[at->second] = std::min(nearest[at->second], depth);
        grouped.push_back({at->second, depth, d});
    }
    // With shape A at depths 5 and 20 and shape B at 3 and 30, the order is B3, B30, A5, A20.
    // Comparing group numbers on a tie keeps two equally near shapes from interleaving, which
    // would break up their runs.
    std::stable_sort(grouped.begin(), grouped.end(), [&](const Solid& a, const Solid& b) {
        if (a.Group == b.Group) return a.Depth < b.Depth;
        const float na = nearest[a.Group], nb = nearest[b.Group];
        return na != nb ? na < nb : a.Group < b.Group;
    });

    // Meshes wind clockwise seen from outside in our left-handed world; a mirroring transform flips that. Each
    // draw is of one shape facing one way; see-through ones share a draw only with their neighbours in order.
    _meshInstances.clear();
    _meshRuns.clear();
    size_t joinable = 0;  // the first run a mesh may join
    auto add = [&](const MeshDraw& d) {
        // The product of the two signs is positive when nothing mirrors or when both do, as two
        // flips cancel out.
        bool clockwise = projectionSign * (Det3(pass.View * d.World) >= 0 ? 1.0f : -1.0f) > 0;
        if (_meshRuns.size() <= joinable || _meshRuns.back().Shape->get() != d.Shape.get() ||
            _meshRuns.back().bClockwise != clockwise)
            _meshRuns.push_back({&d.Shape, clockwise, static_cast<int>(_meshInstances.size()), 0});
        ++_meshRuns.back().Count;
        // The inverse transpose keeps normals at right angles to surfaces under uneven scale:
        // scaling x by 2 scales the normal's x by 0.5. World must be invertible for this.
        _meshInstances.push_back({d.World, glm::mat3(glm::transpose(glm::inverse(d.World))), d.Surface.SurfaceColor(),
                                  d.Surface.bLit ? 1.0f : 0.0f});
    };
    for (const Solid& solid : grouped) add(*solid.Draw);
    // Raising `joinable` to the current run count makes the first see-through mesh open a new run,
    // even when its shape and winding match the last solid one. `solidRuns` is thus the exact
    // index where blending starts.
    const size_t solidRuns = joinable = _meshRuns.size();
    for (const MeshDraw* d : transparent) add(*d);
    if (_meshInstances.empty()) return;
    UploadInstances(_meshInstances.data(), _meshInstances.size() * sizeof(MeshInstance));

    GLProgram& p = *_gl->MeshProgram;
    p.Use();
    p.Set("uViewProjection", viewProjection);
    const SceneLighting& light = pass.Lighting;
    // The shader wants the direction towards the light, so it is reversed. A zero direction cannot
    // be normalised and falls back to straight up.
    Vector3 toLight = glm::length(light.Direction) > 0 ? -glm::normalize(light.Direction) : Vector3{0, 1, 0};
    p.Set("uToLight", toLight);
    p.Set("uLight", Vector3{light.LightColor.r, light.LightColor.g, light.LightColor.b} * light.Intensity);
    p.Set("uAmbient", Vector3{light.Ambient.r, light.Ambient.g, light.Ambient.b});
    p.Set("uSoftness", std::clamp(light.Softness, 0.0f, 1.0f));

    glEnable(GL_DEPTH_TEST);
    // The equal case lets a later surface at exactly the same depth show.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Neither winding constant is 0, so the first run sets the front face whatever state was left
    // before.
    GLenum frontFace = 0;
    for (size_t i = 0; i < _meshRuns.size(); ++i) {
        const MeshRun& run = _meshRuns[i];
        // Reached once, at the first see-through run. Depth writes stop so that these meshes do
        // not hide one another, while the depth test still hides them behind solids.
        if (i == solidRuns) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        GLResourceCache::MeshBuffers& buffers = _gl->Cache.MeshFor(*run.Shape);
        glBindVertexArray(buffers.VertexArray);
        // The cached vertex array remembers which attributes are enabled and their divisors, so
        // this is done once per mesh; the pointers still have to follow each run.
        if (!buffers.bInstanced) {
            for (const InstanceAttribute& a : GLObjects::MeshAttributes) {
                glEnableVertexAttribArray(a.Location);
                glVertexAttribDivisor(a.Location, 1);
            }
            buffers.bInstanced = true;
        }
        _gl->PointAt(GLObjects::MeshAttributes, sizeof(MeshInstance), static_cast<size_t>(run.First));
        if (GLenum face = run.bClockwise ? GL_CW : GL_CCW; face != frontFace) glFrontFace(frontFace = face);
        glDrawElementsInstanced(GL_TRIANGLES, buffers.IndexCount, GL_UNSIGNED_INT, nullptr, run.Count);
        ++_drawCalls;
    }
    if (_meshRuns.size() > solidRuns) {
        // Depth writes go back on for whatever comes next, since a later depth clear would
        // otherwise have no effect.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
}

// Returns the panel shader for one set of features, building it on first use. A new one is left in
// use, so the caller still has to call Use before drawing with a different one.
GLProgram& GLRenderer::PanelProgramFor(unsigned features) {
    std::unique_ptr<GLProgram>& program = _gl->PanelPrograms[features];
    if (!program) {
        std::string source = GLShaders::PanelFragmentHead;
        for (size_t i = 0; i < PanelFeatureCount; ++i)
            source += fmt::format("#define {0} {1}\n", GLShaders::PanelFeatureNames[i], (features >> i) & 1u);
        source += GLShaders::PanelFragmentBody;
        program = std::make_unique<GLProgram>("panels", GLShaders::PanelVertex, source.c_str());
        program->Use();
        // Sampler units are fixed once per program: the panel's image on 0, the blurred backdrop
        // on 1, the glyph atlas on 2. DrawOverlay binds its textures to match.
        program->Set("uImage", 0);
        program->Set("uBackdropImage", 1);
        program->Set("uAtlas", 2);
    }
    return *program;
}

// Opens a run or joins the last one, and must be called before the element's records are added,
// because First is taken from the current record count. The caller then raises Count by what it
// adds.
void GLRenderer::AddRun(const OverlayRun& state) {
    if (!_runs.empty()) {
        OverlayRun& last = _runs.back();
        // A frosted pane stays in a run of its own, as its backdrop has to be copied after
        // everything before it is drawn. Runs without an image fit with any: text, a panel with
        // image A and more text join, then image B starts a new run.
        bool joins = !last.Particles && last.BackdropBlur <= 0 && state.BackdropBlur <= 0 &&
                     last.bWorld == state.bWorld && last.Clip == state.Clip &&
                     (!state.Image || !last.Image || last.Image == state.Image);
        if (joins) {
            if (!last.Image) last.Image = state.Image;
            last.Features |= state.Features;
            return;
        }
    }
    _runs.push_back(state);
    _runs.back().First = static_cast<int>(_panelInstances.size());
    _runs.back().Count = 0;
}

void GLRenderer::GatherQuad(const OverlayDraw& element, const QuadDraw& quad, const Matrix4& transform,
                            OverlayRun state) {
    // Nothing to show, so neither a run nor a record is made.
    if (quad.Area.width <= 0 || quad.Area.height <= 0 || quad.FillAmount <= 0) return;
    // A clear panel (one that only catches the pointer, or a dialog's shade before it fades in) leaves no pixel;
    // a frosted pane shows what is behind it whatever its tint.
    if (quad.BackdropBlur <= 0 && quad.Tint.a <= 0 && quad.BottomTint.value_or(quad.Tint).a <= 0) return;
    // An image without pixels is treated as absent, and the panel is drawn with its tint alone.
    bool textured = quad.Image && quad.Image->Width() > 0 && quad.Image->Height() > 0;
    state.Image = textured ? _gl->Cache.TextureFor(quad.Image) : 0;
    state.BackdropBlur = quad.BackdropBlur;
    state.Features = Panels | (textured ? Images : 0u);
    // A full panel asks for no fill code and so keeps to a simpler shader variant.
    if (quad.FillAmount < 1) state.Features |= quad.Fill == QuadFill::Radial ? RadialFills : Fills;
    AddRun(state);
    // Without a bottom tint the top one is used twice, giving a flat colour. The last value tells
    // the record kinds apart within a shared run: 0 for a plain panel, 1 for a textured one, 2 for
    // a glyph.
    _panelInstances.push_back({transform,
                               {quad.Area.x, quad.Area.y, quad.Area.width, quad.Area.height},
                               {quad.Uv.x, quad.Uv.y, quad.Uv.width, quad.Uv.height},
                               quad.Tint,
                               quad.BottomTint.value_or(quad.Tint),
                               {quad.CornerRadius, quad.OutlineWidth, std::min(quad.FillAmount, 1.0f),
                                static_cast<float>(static_cast<int>(quad.Fill))},
                               {Math::Clamp01(element.Alpha), textured ? 1.0f : 0.0f}});
    ++_runs.back().Count;
}

void GLRenderer::GatherText(const OverlayDraw& element, const TextDraw& source, const Matrix4& sourceTransform,
                            OverlayRun state) {
    if (source.Text.empty() || source.Tint.a <= 0) return;
    // Lay the text out in screen pixels, so glyphs are drawn at the size they show at, then scale back.
    float ppu = source.PixelsPerUnit > 0 ? source.PixelsPerUnit : 1.0f;
    const TextDraw* scaled = &source;
    TextDraw resized;
    Matrix4 transform = sourceTransform;
    // With 2 pixels per unit, a 16-unit font in a 100-wide area is laid out at 32 in 200, and the
    // transform halves the result. Within 0.0001 of 1 the copy is skipped and the source used
    // directly.
    if (std::abs(ppu - 1.0f) > 1e-4f) {
        resized = source;
        resized.Style.FontSize *= ppu;
        resized.Style.MinFontSize *= ppu;
        resized.Area = {source.Area.x * ppu, source.Area.y * ppu, source.Area.width * ppu, source.Area.height * ppu};
        transform = sourceTransform * glm::scale(Matrix4(1.0f), Vector3(1.0f / ppu, 1.0f / ppu, 1.0f));
        scaled = &resized;
    }
    const TextDraw& text = *scaled;
    // The layout stays in the _layouts cache and is only referred to here. Making it may also put
    // new glyphs into the atlas, which DrawOverlay uploads once gathering is done.
    const TextLayoutResult& layout = LayoutFor(text);
    if (layout.Glyphs.empty()) return;

    state.Features = Glyphs;
    AddRun(state);
    float invW = 1.0f / static_cast<float>(_atlas.Width());
    float invH = 1.0f / static_cast<float>(_atlas.Height());
    const Vector2 look{Math::Clamp01(element.Alpha), 2.0f};
    for (const LaidGlyph& g : layout.Glyphs) {
        // Atlas pixels become texture coordinates: in the 2048-wide atlas, a glyph at X 512 with
        // width 32 spans 0.25 to 0.265625.
        float u0 = static_cast<float>(g.Atlas.X) * invW, u1 = static_cast<float>(g.Atlas.X + g.Atlas.Width) * invW;
        // The bitmap's first row is the glyph's top.
        float vTop = static_cast<float>(g.Atlas.Y) * invH,
              vBottom = static_cast<float>(g.Atlas.Y + g.Atlas.Height) * invH;
        // Uv holds two corners here, where GatherQuad stores position and size. Bottom comes
        // before top because the bitmap's rows run downwards. The shape values mean no rounding,
        // no outline and a full fill.
        _panelInstances.push_back({transform,
                                   {g.Quad.x, g.Quad.y, g.Quad.width, g.Quad.height},
                                   {u0, vBottom, u1, vTop},
                                   text.Tint,
                                   text.Tint,
                                   {0, 0, 1, 0},
                                   look});
    }
    _runs.back().Count += static_cast<int>(layout.Glyphs.size());
}

void GLRenderer::DrawOverlay(const CameraPass& pass, const Viewport& vp) {
    // Everything the overlay shows is gathered first, in drawing order, into runs that share their drawing state;
    // each run is then one draw call. Panels and glyphs in a row go together whatever their look.
    Matrix4 screenSpace = Projection::ScreenPixels(static_cast<float>(vp.Width), static_cast<float>(vp.Height));
    Matrix4 viewProjection = pass.Projection * pass.View;
    _panelInstances.clear();
    _runs.clear();
    for (int index : pass.OverlayOrder()) {
        const OverlayDraw& element = pass.Overlay[index];
        if (!pass.Shows(element.Layer) || element.Alpha <= 0) continue;
        OverlayRun state;
        state.bWorld = element.Space == OverlaySpace::World;
        state.Clip = ClipFor(element, vp);
        // World-space elements go through the camera; the others go straight from viewport pixels
        // to clip space.
        Matrix4 transform = (state.bWorld ? viewProjection : screenSpace) * element.World;
        // An element's quad, text and particles are taken in this order, so its text lies over its
        // own panel. Each gather function gets its own copy of `state`, so what one sets does not
        // reach the next.
        if (const QuadDraw* quad = element.Quad()) GatherQuad(element, *quad, transform, state);
        if (const TextDraw* text = element.Text()) GatherText(element, *text, transform, state);
        if (const ParticleDraw* particles = element.Particles(); particles && !particles->Particles.empty()) {
            state.Particles = &element;
            // Added directly and not through AddRun: particles are drawn from their own buffer,
            // and the run keeps panels before and after them apart.
            _runs.push_back(state);
        }
    }
    if (_runs.empty()) return;
    // Must follow the gathering, which may add glyphs, and come before the first draw that reads
    // them.
    UploadAtlas();
    if (!_panelInstances.empty())
        UploadInstances(_panelInstances.data(), _panelInstances.size() * sizeof(PanelInstance));

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Overlay elements are layered by drawing order, so they leave no depth behind; world-space
    // ones are still tested against the meshes.
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, _gl->AtlasTexture);
    glActiveTexture(GL_TEXTURE0);
    // The state the last draw left, so that only changes are sent.
    std::optional<bool> depthTest;
    std::optional<Scissor> clip;
    GLuint image = 0;
    GLProgram* program = nullptr;  // the panel shader in use (null after anything else drew)
    bool panelArrays = false;
    for (const OverlayRun& run : _runs) {
        if (run.BackdropBlur > 0) {
            BlurBackdrop(run.BackdropBlur, vp);  // leaves its own program, texture and depth test behind
            program = nullptr;
            panelArrays = false;
            image = 0;
            depthTest = false;
        }
        // An empty optional differs from both values, so the first run sets the depth test
        // whatever was left before. The clip below works the same way.
        if (depthTest != run.bWorld) {
            if (run.bWorld)
                glEnable(GL_DEPTH_TEST);
            else
                glDisable(GL_DEPTH_TEST);
            depthTest = run.bWorld;
        }
        if (clip != run.Clip) {
            glScissor(run.Clip.X, run.Clip.Y, run.Clip.Width, run.Clip.Height);
            clip = run.Clip;
        }
        if (run.Particles) {
            DrawParticles(pass, *run.Particles, *run.Particles->Particles(), vp);
            // DrawParticles switches program, vertex array and possibly the texture, so the
            // records are cleared and the next panel run binds its own again. Depth test and clip
            // are untouched and stay recorded.
            program = nullptr;
            panelArrays = false;
            image = 0;
            continue;
        }
        // The blurred picture was made just before this pane (BlurBackdrop).
        const bool frosted = run.BackdropBlur > 0 && _gl->BlurA.Framebuffer != 0;
        GLProgram& p = PanelProgramFor(run.Features | (frosted ? Backdrop : 0u));
        if (&p != program) (program = &p)->Use();
        if (!panelArrays) {
            glBindVertexArray(_gl->PanelVertexArray);
            panelArrays = true;
        }
        // A run without an image leaves the texture as it is, so a later run with the same image
        // need not bind it again.
        if (run.Image && run.Image != image) {
            glBindTexture(GL_TEXTURE_2D, image = run.Image);
        }
        if (frosted) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, _gl->BlurA.Color);
            // Back to unit 0, where the image binding above expects to be.
            glActiveTexture(GL_TEXTURE0);
            p.Set("uTargetSize", _blurCovers);
        }
        _gl->PointAt(GLObjects::PanelAttributes, sizeof(PanelInstance), static_cast<size_t>(run.First));
        // Two triangles of six vertices for each record, drawn without an index buffer.
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, run.Count);
        ++_drawCalls;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Finds the layout for a text or makes it, and stamps it with the current frame, which keeps it
// from being trimmed by Render. The reference points into the cache, so it is valid until the
// entry is erased.
const TextLayoutResult& GLRenderer::LayoutFor(const TextDraw& text) {
    std::string key = LayoutKey(text);
    auto found = _layouts.find(key);
    if (found == _layouts.end())
        found = _layouts
                    .emplace(std::move(key),
                             CachedLayout{TextLayout::Layout(*_fonts, text.Text, text.Style, text.Area, &_atlas), 0})
                    .first;
    found->second.LastFrame = _frame;
    return found->second.Layout;
}

// Sends just the rows changed since the last upload, at full atlas width, and makes no GL call
// when nothing changed.
void GLRenderer::UploadAtlas() {
    int first = 0, end = 0;
    if (!_atlas.TakeDirtyRows(first, end)) return;
    glBindTexture(GL_TEXTURE_2D, _gl->AtlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows run from `first` up to but not including `end`: for 100 and 140, 40 rows are sent,
    // starting 100 * 2048 bytes into the coverage.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, _atlas.Width(), end - first, GL_RED, GL_UNSIGNED_BYTE,
                    _atlas.Coverage().data() + static_cast<size_t>(first) * _atlas.Width());
}

// Turns each particle into two triangles that face the camera. Particles are drawn in the order
// they are stored, without sorting by depth.
void GLRenderer::DrawParticles(const CameraPass& pass, const OverlayDraw& element, const ParticleDraw& particles,
                               const Viewport& vp) {
    if (particles.Particles.empty()) return;
    bool world = element.Space == OverlaySpace::World;
    Matrix4 toView = world ? pass.View * element.World : element.World;
    Matrix4 projection =
        world ? pass.Projection : Projection::ScreenPixels(static_cast<float>(vp.Width), static_cast<float>(vp.Height));
    _scratch.clear();
    for (const ParticleQuad& q : particles.Particles) {
        // The centre is moved into view space first and the corners are added there, so the quad
        // lies flat to the view. The element's scale therefore moves particles but does not resize
        // them.
        Vector3 centre = Vector3(toView * Vector4(q.Position, 1.0f));
        float angle = q.RotationDegrees * Math::Deg2Rad;
        // Half-size axes turned by the particle's angle. For size (4, 2) at 90 degrees, ax is (0,
        // 2) and ay is (-1, 0), so the corner (1, 1) lands at (-1, 2) from the centre.
        Vector2 ax = Vector2{std::cos(angle), std::sin(angle)} * (q.Size.x * 0.5f);
        Vector2 ay = Vector2{-std::sin(angle), std::cos(angle)} * (q.Size.y * 0.5f);
        auto corner = [&](float sx, float sy, float u, float v) {
            Vector2 o = ax * sx + ay * sy;
            float vertex[] = {centre.x + o.x, centre.y + o.y, centre.z, u, v, q.Tint.r, q.Tint.g, q.Tint.b, q.Tint.a};
            _scratch.insert(_scratch.end(), std::begin(vertex), std::end(vertex));
        };
        corner(-1, -1, 0, 0);
        corner(1, -1, 1, 0);
        corner(1, 1, 1, 1);
        corner(-1, -1, 0, 0);
        corner(1, 1, 1, 1);
        corner(-1, 1, 0, 1);
    }
    GLProgram& p = *_gl->ParticleProgram;
    p.Use();
    p.Set("uProjection", projection);
    p.Set("uShape", static_cast<int>(particles.Shape));
    p.Set("uAlpha", Math::Clamp01(element.Alpha));
    bool textured = particles.Image && particles.Image->Width() > 0;
    p.Set("uTextured", textured ? 1 : 0);
    if (textured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _gl->Cache.TextureFor(particles.Image));
        p.Set("uImage", 0);
    }
    glBindVertexArray(_gl->ParticleVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _gl->ParticleBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_scratch.size() * sizeof(float)), _scratch.data(),
                 GL_STREAM_DRAW);
    // Nine floats make a vertex and six vertices a particle: 10 particles give 540 floats and 60
    // vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_scratch.size() / 9));
    ++_drawCalls;
}

namespace {

// Reads the colours back as four bytes per pixel and leaves framebuffer 0 bound. A size of zero or
// less gives an empty image.
Image ReadFramebuffer(GLuint framebuffer, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The width is widened before multiplying, so the byte count is not worked out in int, where a
    // large picture could overflow.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Image image(width, height, std::move(pixels));
    image.FlipVertically();  // GL hands rows over bottom first
    return image;
}

}  // namespace

Image GLRenderer::ReadPixels(const RenderTexture& target) {
    const auto* t = _gl->Cache.FindTarget(target.Id());
    // Looks the target up without creating it; one the cache does not hold gives an image of the
    // requested size, with no GL read.
    if (!t) return Image(target.Width(), target.Height());
    Image image = ReadFramebuffer(t->Framebuffer, t->Width, t->Height);
    CheckErrors("reading an off-screen target");
    return image;
}

Image GLRenderer::ReadScreen() {
    // Empty before the first frame that draws to the screen.
    if (!_gl->Screen.Framebuffer) return {};
    Image image = ReadFramebuffer(_gl->Screen.Framebuffer, _gl->Screen.Width, _gl->Screen.Height);
    CheckErrors("reading the screen");
    return image;
}

// Copies the screen picture to the window's own framebuffer, stretched to fill it when the sizes
// differ. Swapping the buffers is left to the caller.
void GLRenderer::Present(int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The blit and the clear both obey the scissor, so a leftover rectangle would cut the picture.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, windowWidth, windowHeight);
    if (!_gl->Screen.Framebuffer) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _gl->Screen.Framebuffer);
    bool same = _gl->Screen.Width == windowWidth && _gl->Screen.Height == windowHeight;
    // At equal sizes each pixel is copied as it is; linear filtering smooths the result only when
    // it is scaled.
    glBlitFramebuffer(0, 0, _gl->Screen.Width, _gl->Screen.Height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckErrors("presenting");
}

}  // namespace Engine
