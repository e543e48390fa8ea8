#include "Engine/Render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Particles/ParticleEffect.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Projection.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/SceneLight.h"
#include "Engine/Render/ShapeRenderer.h"
#include "Engine/SceneObject.h"
#include "Engine/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ScreenImage.h"
#include "Engine/UI/ScreenText.h"

namespace Engine {

namespace {

// What the scene holds this frame, gathered once for every pass: what is shown is decided here, and each shape's
// and particle effect's draw is made here, so a pass only picks what its culling mask shows.
struct SceneContent {
    struct RootCanvas {
        Canvas* Root;
        CanvasSpace Space;
    };
    SceneLighting Lighting;
    std::vector<MeshDraw> Meshes;
    std::vector<OverlayDraw> WorldParticles, OverlayParticles;  // on the effect's layer
    std::vector<RootCanvas> Canvases;                           // active root canvases
};

OverlayDraw ParticlesOf(const ParticleEffect& effect, OverlaySpace space);

SceneContent Gather() {
    SceneContent c;
    if (auto light = ComponentRegistry::FindFirst<SceneLight>()) c.Lighting = light->Lighting();
    const auto& shapes = DrawList::Shapes();
    c.Meshes.reserve(shapes.size());
    for (const ShapeRenderer* shape : shapes) {
        // Listed renderers are enabled, and alive: they leave the list before their end. One on an object being
        // destroyed may still be listed while its object is switched off.
        if (!shape->Enabled() || !shape->Object().ActiveInHierarchy()) continue;
        const SceneObject& o = shape->Object();
        c.Meshes.push_back({shape->DrawnMesh(), o.LocalToWorld(), shape->Surface(), o.Layer()});
    }
    for (auto& effect : ComponentRegistry::FindAll<ParticleEffect>()) {
        if (effect->ParticleCount() == 0) continue;
        Canvas* canvas = Canvas::Of(effect->Object()).Get();
        bool overlay = canvas && canvas->EffectiveSpace() == CanvasSpace::ScreenOverlay;
        (overlay ? c.OverlayParticles : c.WorldParticles)
            .push_back(ParticlesOf(*effect, overlay ? OverlaySpace::Screen : OverlaySpace::World));
    }
    for (auto& canvas : ComponentRegistry::FindAll<Canvas>())
        if (canvas->IsRootCanvas()) c.Canvases.push_back({canvas.Get(), canvas->EffectiveSpace()});
    return c;
}

ClearMode ToClear(Camera::Clear clear) {
    switch (clear) {
        case Camera::Clear::ColorAndDepth:
            return ClearMode::ColorAndDepth;
        case Camera::Clear::DepthOnly:
            return ClearMode::DepthOnly;
        case Camera::Clear::Nothing:
            return ClearMode::Nothing;
    }
    return ClearMode::ColorAndDepth;
}

HorizontalAlign ToHorizontal(TextAlignment a) {
    switch (a) {
        case TextAlignment::TopLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::BottomLeft:
            return HorizontalAlign::Left;
        case TextAlignment::Top:
        case TextAlignment::Middle:
        case TextAlignment::Bottom:
            return HorizontalAlign::Center;
        default:
            return HorizontalAlign::Right;
    }
}

VerticalAlign ToVertical(TextAlignment a) {
    switch (a) {
        case TextAlignment::TopLeft:
        case TextAlignment::Top:
        case TextAlignment::TopRight:
            return VerticalAlign::Top;
        case TextAlignment::MiddleLeft:
        case TextAlignment::Middle:
        case TextAlignment::MiddleRight:
            return VerticalAlign::Middle;
        default:
            return VerticalAlign::Bottom;
    }
}

// Screen pixels that one unit along the element's x axis spans, around `at` (element units).
float PixelsPerUnit(const Matrix4& toClipOrPixels, bool screenSpace, Vector2 at, Rect viewport) {
    auto pixels = [&](Vector2 p) {
        Vector4 c = toClipOrPixels * Vector4(p.x, p.y, 0, 1);
        if (screenSpace) return Vector2{c.x, c.y};
        float w = std::abs(c.w) > 1e-6f ? c.w : 1e-6f;
        return Vector2{c.x / w * viewport.width * 0.5f, c.y / w * viewport.height * 0.5f};
    };
    float ppu = glm::length(pixels(at + Vector2{1, 0}) - pixels(at));
    return std::isfinite(ppu) ? std::clamp(ppu, 0.05f, 64.0f) : 1.0f;
}

// The overlay elements of one canvas tree, in hierarchy order.
class CanvasWriter {
public:
    CanvasWriter(CameraPass& pass, OverlaySpace space, Rect viewport)
        : _pass(pass),
          _space(space),
          _viewport(viewport),
          _toPixels(space == OverlaySpace::Screen ? Matrix4(1.0f) : pass.Projection * pass.View) {}

    void Write(Canvas& root) {
        if (!root.IsActiveAndEnabled()) return;
        if (const LayoutRect* rect = root.OwnRect()) {
            // The rectangle's groups are those on the canvas's object and above it.
            for (const CanvasGroup* group : rect->GroupsAbove())
                if (IsClear(*group)) return;
        } else {
            for (const SceneObject* o = root.Object().Parent().Get(); o; o = o->Parent().Get())
                if (HasClearGroup(*o)) return;
        }
        Walk(root);
    }

private:
    // An enabled group with no opacity at all leaves every element below it without any (its alpha multiplies
    // theirs): a hidden screen is skipped whole instead of element by element.
    static bool IsClear(const CanvasGroup& group) { return group.Enabled() && group.Alpha() == 0; }
    static bool HasClearGroup(const SceneObject& o) {
        for (const auto& component : o.Components())
            if (auto* group = ComponentClass::Cast<CanvasGroup>(component.get()))
                if (IsClear(*group)) return true;
        return false;
    }

    // Down the canvas's element list: a hidden object, a switched-off nested canvas or a group faded to nothing
    // skips the entries of its whole subtree; a nested canvas that overrides the sorting order gives it to its
    // subtree's entries.
    void Walk(Canvas& root) {
        const std::vector<Canvas::Element>& elements = root.Elements();
        const std::vector<CanvasGroup*>& groups = root.ElementGroups();
        _overrides.clear();
        int order = root.SortingOrder();
        for (uint32_t i = 0; i < elements.size();) {
            while (!_overrides.empty() && i >= _overrides.back().End) {
                order = _overrides.back().Outer;
                _overrides.pop_back();
            }
            const Canvas::Element& e = elements[i];
            switch (e.What) {
                case Canvas::Element::Kind::Object: {
                    if (!e.Holder->ActiveInHierarchy()) {
                        i = e.End;
                        continue;
                    }
                    if (const auto* nested = static_cast<const Canvas*>(e.Component)) {
                        if (!nested->Enabled()) {  // a switched-off canvas hides its whole tree
                            i = e.End;
                            continue;
                        }
                        if (nested->OverridesSorting()) {
                            _overrides.push_back({e.End, order});
                            order = nested->SortingOrder();
                        }
                    }
                    const auto first = groups.begin() + e.FirstGroup;
                    if (std::any_of(first, first + e.GroupCount, [](const CanvasGroup* g) { return IsClear(*g); })) {
                        i = e.End;
                        continue;
                    }
                    break;
                }
                // Everything on a kept list is alive (see Canvas::Elements).
                case Canvas::Element::Kind::Image:
                    if (e.Component->Enabled() && e.Component->Object().ActiveInHierarchy())
                        Image(e.Component->Object(), static_cast<const ScreenImage&>(*e.Component), order);
                    break;
                case Canvas::Element::Kind::Text:
                    if (e.Component->Enabled() && e.Component->Object().ActiveInHierarchy())
                        Text(e.Component->Object(), static_cast<const ScreenText&>(*e.Component), order);
                    break;
            }
            ++i;
        }
    }

    // A new element at the end of the pass's overlay, made in place: a draw is large, and most frames make
    // hundreds of them.
    OverlayDraw& Element(SceneObject& o, int order) {
        OverlayDraw& d = _pass.Overlay.emplace_back();
        d.SortingOrder = order;
        d.Layer = o.Layer();
        d.Space = _space;
        d.World = o.LocalToWorld();
        return d;
    }

    void Image(SceneObject& o, const ScreenImage& image, int order) {
        LayoutRect* rect = image.RectOrNull();  // alive, as its image is
        Color color = image.DisplayedColor();
        if (!rect || color.a <= 0) return;
        QuadDraw& q = std::get<QuadDraw>(Element(o, order).Content);  // a new draw holds a fresh panel
        q.Area = rect->LocalRect();
        q.Tint = color;
        q.CornerRadius = image.CornerRadius();
        q.BackdropBlur = image.BackdropBlur();
        const Sprite& sprite = image.GetSprite();
        if (!sprite.IsEmpty() && sprite.Image->Width() > 0 && sprite.Image->Height() > 0) {
            q.Image = sprite.Image;
            float tw = static_cast<float>(sprite.Image->Width()), th = static_cast<float>(sprite.Image->Height());
            Rect a = sprite.Area;
            if (a.width <= 0 || a.height <= 0) a = {0, 0, tw, th};
            // Sprite areas count texture pixels up from the bottom; texture coordinates start at the top row.
            q.Uv = {a.x / tw, 1.0f - (a.y + a.height) / th, a.width / tw, a.height / th};
            if (image.PreservesAspect() && q.Area.width > 0 && q.Area.height > 0) {
                float want = a.width / a.height, have = q.Area.width / q.Area.height;
                Rect fitted = q.Area;
                if (have > want) {
                    fitted.width = q.Area.height * want;
                    fitted.x += (q.Area.width - fitted.width) * 0.5f;
                } else {
                    fitted.height = q.Area.width / want;
                    fitted.y += (q.Area.height - fitted.height) * 0.5f;
                }
                q.Area = fitted;
            }
        }
        if (image.Fill() != ImageFill::None) {
            q.Fill = image.Fill() == ImageFill::Vertical ? QuadFill::Vertical
                     : image.Fill() == ImageFill::Radial ? QuadFill::Radial
                                                         : QuadFill::Horizontal;
            q.FillAmount = image.FillAmount();
        }
    }

    void Text(SceneObject& o, const ScreenText& label, int order) {
        LayoutRect* rect = label.RectOrNull();  // alive, as its text is
        Color color = label.DisplayedColor();
        if (!rect || color.a <= 0 || label.Text().empty()) return;
        OverlayDraw& d = Element(o, order);
        TextDraw& t = d.Content.emplace<TextDraw>();
        t.Text = label.Text();
        t.Style.FontSize = label.FontSize();
        t.Style.Horizontal = ToHorizontal(label.Alignment());
        t.Style.Vertical = ToVertical(label.Alignment());
        t.Style.bWrap = label.Wraps();
        t.Style.LineSpacing = label.LineSpacing();
        t.Style.MinFontSize = label.MinFontSize();
        t.Tint = color;
        t.Area = rect->LocalRect();
        t.PixelsPerUnit =
            PixelsPerUnit(_toPixels * d.World, _space == OverlaySpace::Screen, t.Area.Center(), _viewport);
    }

    struct Override {
        uint32_t End;  // the index past the subtree that has this order
        int Outer;     // the order outside it
    };
    std::vector<Override> _overrides;

    CameraPass& _pass;
    OverlaySpace _space;
    Rect _viewport;
    Matrix4 _toPixels;
};

OverlayDraw ParticlesOf(const ParticleEffect& effect, OverlaySpace space) {
    const ParticleSettings& settings = effect.Settings();
    ParticleDraw draw;
    draw.Shape = settings.Look;
    draw.Image = settings.Image;
    float scale = settings.Space == ParticleSpace::Local ? effect.Object().LossyScale().x : 1.0f;
    draw.Particles.reserve(effect.Particles().size());
    for (const Particle& p : effect.Particles())
        draw.Particles.push_back({effect.WorldPosition(p), {p.Size * scale, p.Size * scale}, p.Rotation, p.Tint});
    OverlayDraw d;
    d.SortingOrder = settings.SortingOrder;
    d.Layer = effect.Object().Layer();
    d.Space = space;
    d.Content = std::move(draw);
    return d;
}

// The overlay a pass held last frame: the next frame's usually holds as much, so its list is made that big at once
// instead of growing (and moving every element) as the walk fills it. Only a capacity: what is drawn is unchanged.
size_t& OverlayHint(size_t passIndex) {
    static std::vector<size_t> hints;
    if (passIndex >= hints.size()) hints.resize(passIndex + 1, 0);
    return hints[passIndex];
}

CameraPass BuildPass(const Camera& camera, const SceneContent& scene, size_t passIndex) {
    CameraPass pass;
    pass.Overlay.reserve(OverlayHint(passIndex));
    pass.Name = camera.Object().Name();
    pass.View = camera.ViewMatrix();
    pass.Projection = camera.ProjectionMatrix();
    pass.Viewport = camera.PixelRect();
    pass.Clear = ToClear(camera.ClearMode());
    pass.ClearColor = camera.ClearColor();
    pass.CullingMask = camera.CullingMask();
    pass.Target = std::dynamic_pointer_cast<RenderTexture>(camera.Target());
    pass.Lighting = scene.Lighting;

    pass.Meshes.reserve(std::count_if(scene.Meshes.begin(), scene.Meshes.end(),
                                      [&](const MeshDraw& mesh) { return pass.Shows(mesh.Layer); }));
    for (const MeshDraw& mesh : scene.Meshes)
        if (pass.Shows(mesh.Layer)) pass.Meshes.push_back(mesh);
    for (const auto& effect : scene.WorldParticles)
        if (pass.Shows(effect.Layer)) pass.Overlay.push_back(effect);

    CanvasWriter writer(pass, OverlaySpace::World, pass.Viewport);
    for (const auto& canvas : scene.Canvases) {
        if (!pass.Shows(canvas.Root->Object().Layer())) continue;
        bool mine = canvas.Space == CanvasSpace::World ||
                    (canvas.Space == CanvasSpace::ScreenCamera && canvas.Root->WorldCamera().Get() == &camera);
        if (mine) writer.Write(*canvas.Root);
    }
    OverlayHint(passIndex) = pass.Overlay.size();
    return pass;
}

}  // namespace

CameraPass FrameBuilder::PassFor(const Camera& camera) {
    Canvas::UpdateAllLayouts();
    return BuildPass(camera, Gather(), 0);
}

void FrameBuilder::Build(RenderFrame& frame) {
    Canvas::UpdateAllLayouts();
    SceneContent scene = Gather();
    bool screenDrawn = false;
    int depth = 0;
    for (const auto& camera : Camera::InDrawOrder()) {
        if (camera->Target() && !std::dynamic_pointer_cast<RenderTexture>(camera->Target())) continue;
        CameraPass pass = BuildPass(*camera, scene, frame.Passes.size());
        pass.Depth = depth++;  // cameras come sorted by their (fractional) depth already
        screenDrawn = screenDrawn || !pass.Target;
        frame.Passes.push_back(std::move(pass));
    }

    bool overlayCanvases =
        std::any_of(scene.Canvases.begin(), scene.Canvases.end(),
                    [](const SceneContent::RootCanvas& c) { return c.Space == CanvasSpace::ScreenOverlay; });
    if (!overlayCanvases && scene.OverlayParticles.empty() && screenDrawn) return;

    // Over everything: canvases in screen pixels. With no camera on the screen it also clears it.
    CameraPass overlay;
    overlay.Name = OverlayPassName;
    overlay.Depth = OverlayDepth;
    overlay.Clear = screenDrawn ? ClearMode::Nothing : ClearMode::ColorAndDepth;
    overlay.ClearColor = Color::Black();
    overlay.Viewport = {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    overlay.Projection = Projection::ScreenPixels(overlay.Viewport.width, overlay.Viewport.height);
    CanvasWriter writer(overlay, OverlaySpace::Screen, overlay.Viewport);
    for (const auto& canvas : scene.Canvases)
        if (canvas.Space == CanvasSpace::ScreenOverlay) writer.Write(*canvas.Root);
    for (const auto& effect : scene.OverlayParticles) overlay.Overlay.push_back(effect);
    frame.Passes.push_back(std::move(overlay));
}

}  // namespace Engine
