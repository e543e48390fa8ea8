// Frame cost of a busy board: 150 item-like meshes, 60 UI panels and 20 lines of text, on the recording (null)
// backend and on OpenGL under whatever display SDL finds (SDL_VIDEODRIVER=offscreen works without one), the same
// board under a full-screen frosted pane (a recording card) at a light and a strong blur, and the cost of
// gathering such a frame from scene objects.
// Reported in milliseconds per frame, with the draw calls an OpenGL frame makes; for information, not a budget.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Camera.h"
#include "Engine/Math.h"
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Platform/SDL/Window.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Render/GL/GLRenderer.h"
#include "Engine/Render/MeshCache.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/Render/Projection.h"
#include "Engine/Render/ShapeRenderer.h"
#include "Engine/Runtime.h"
#include "Engine/SceneObject.h"
#include "Engine/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ScreenImage.h"
#include "Engine/UI/ScreenText.h"

using namespace Engine;

namespace {

constexpr int ScreenW = 540, ScreenH = 960;

RenderFrame BusyFrame() {
    RenderFrame frame;
    frame.ScreenWidth = ScreenW;
    frame.ScreenHeight = ScreenH;

    CameraPass board;
    board.Name = "Board";
    board.View = Projection::View({0, 2.2f, -3.6f}, Math::FromEuler({30, 0, 0}));
    board.Projection = Projection::Perspective(60, static_cast<float>(ScreenW) / ScreenH, 0.1f, 50);
    board.ClearColor = {0.85f, 0.9f, 0.95f, 1};
    const MeshShape shapes[] = {
        MeshShape::Box({0.2f, 0.3f, 0.2f}),
        MeshShape::RoundedBox({0.3f, 0.25f, 0.2f}, 0.04f),
        MeshShape::Cylinder(0.2f, 0.35f),
        MeshShape::Sphere(0.18f),
        MeshShape::Cone(0.2f, 0.25f),
        MeshShape::Capsule(0.15f, 0.4f),
        MeshShape::RoundedBox({0.4f, 0.2f, 0.3f}, 0.06f),
        MeshShape::Cylinder(0.4f, 0.1f),
    };
    for (int i = 0; i < 150; ++i) {
        int row = i / 15, col = i % 15;
        Vector3 at{-2.1f + col * 0.3f, (row % 5) * 0.45f, (row / 5) * 0.4f};
        Color c{0.3f + 0.05f * (i % 10), 0.4f + 0.03f * (i % 7), 0.8f - 0.04f * (i % 9), 1};
        Material m = Material::Lit(c);
        board.Meshes.push_back(
            {MeshCache::Shared().Get(shapes[i % 8]), glm::translate(Matrix4(1), at), row < 5 ? m : m.Dimmed(), 0});
    }
    frame.Passes.push_back(board);

    CameraPass ui;
    ui.Name = "UI";
    ui.Depth = 1;
    ui.Clear = ClearMode::DepthOnly;
    for (int i = 0; i < 60; ++i) {
        OverlayDraw d;
        d.SortingOrder = i % 3;
        QuadDraw q;
        q.Area = {10.0f + (i % 6) * 88, 20.0f + (i / 6) * 90, 80, 70};
        q.Tint = {1, 1, 1, 0.9f};
        q.BottomTint = Color{0.8f, 0.85f, 1, 0.9f};
        q.CornerRadius = 14;
        d.Content = q;
        ui.Overlay.push_back(d);
    }
    const char* lines[] = {"LEVEL 12", "ステージ 12", "Stock is all reserved.", "もう一度", "3/5"};
    for (int i = 0; i < 20; ++i) {
        OverlayDraw d;
        d.SortingOrder = 5;
        TextDraw t;
        t.Text = lines[i % 5];
        t.Style.FontSize = 22 + (i % 4) * 4;
        t.Tint = Color::Black();
        t.Area = {20, 40.0f + i * 44, 500, 40};
        d.Content = t;
        ui.Overlay.push_back(d);
    }
    frame.Passes.push_back(ui);
    return frame;
}

void NullBackend(benchmark::State& state) {
    NullRenderer renderer;
    RenderFrame frame = BusyFrame();
    for (auto _ : state) {
        renderer.Render(frame);
        benchmark::DoNotOptimize(renderer.LastFrame().Passes.size());
    }
}
BENCHMARK(NullBackend)->Unit(benchmark::kMillisecond);

void OpenGLBackend(benchmark::State& state, float blur) {
    std::string error;
    WindowOptions options;
    options.Title = "render bench";
    options.bHidden = true;
    SdlPlatform platform;
    if (!platform.Open(options, error)) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    GLRenderer& renderer = *platform.OpenRenderer();
    const Window& window = *platform.OpenWindow();
    RenderFrame frame = BusyFrame();
    if (blur > 0) {
        OverlayDraw pane;
        pane.SortingOrder = 10;
        QuadDraw q;
        q.Area = {0, 0, static_cast<float>(ScreenW), static_cast<float>(ScreenH)};
        q.Tint = {0.1f, 0.15f, 0.25f, 0.4f};
        q.BackdropBlur = blur;
        pane.Content = q;
        frame.Passes.back().Overlay.push_back(pane);
    }
    renderer.Render(frame);  // first frame uploads meshes and fills the glyph atlas
    renderer.Finish();
    for (auto _ : state) {
        renderer.Render(frame);
        renderer.Present(window.DrawableWidth(), window.DrawableHeight());
        renderer.Finish();
    }
    state.counters["draws"] = renderer.DrawCallsLastFrame();
    state.SetLabel(renderer.Describe());
    platform.Close();
}
BENCHMARK_CAPTURE(OpenGLBackend, Plain, 0.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenGLBackend, FrostedLight, 0.5f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenGLBackend, FrostedStrong, 2.2f)->Unit(benchmark::kMillisecond);

// The same busy board as scene objects: what gathering the draw list from the scene costs each frame.
void GatherFromScene(benchmark::State& state) {
    Runtime::Reset();
    Screen::SetSize(ScreenW, ScreenH);
    auto eye = SceneObject::Create("Board camera");
    eye->SetPosition({0, 2.2f, -3.6f});
    eye->SetEulerAngles({30, 0, 0});
    eye->AddComponent<Camera>()->SetCullingMask(1u << 6);
    const MeshShape shapes[] = {MeshShape::Box({0.2f, 0.3f, 0.2f}), MeshShape::RoundedBox({0.3f, 0.25f, 0.2f}, 0.04f),
                                MeshShape::Cylinder(0.2f, 0.35f), MeshShape::Capsule(0.15f, 0.4f)};
    for (int i = 0; i < 150; ++i) {
        auto item = SceneObject::Create("Item");
        item->SetLayer(6);
        item->SetPosition({-2.1f + (i % 15) * 0.3f, (i / 15 % 5) * 0.45f, (i / 75) * 0.4f});
        auto shape = item->AddComponent<ShapeRenderer>();
        shape->SetShape(shapes[i % 4]);
        shape->SetColor({0.8f, 0.3f, 0.2f, 1});
    }
    auto root = SceneObject::Create("Screen");
    root->SetLayer(5);
    root->AddComponent<Canvas>();
    for (int i = 0; i < 80; ++i) {
        auto element = SceneObject::Create("Element", root);
        element->SetLayer(5);
        auto rect = element->AddComponent<LayoutRect>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta({80, 40});
        rect->SetAnchoredPosition({50.0f + (i % 6) * 88, 30.0f + (i / 6) * 60});
        if (i < 60) {
            element->AddComponent<ScreenImage>()->SetCornerRadius(12);
        } else {
            auto text = element->AddComponent<ScreenText>();
            text->SetText(i % 2 ? "LEVEL 12" : "ステージ 12");
            text->SetFontSize(24);
        }
    }
    for (auto _ : state) {
        RenderFrame frame;
        FrameBuilder::Build(frame);
        benchmark::DoNotOptimize(frame.Passes.size());
    }
    Runtime::Reset();
}
BENCHMARK(GatherFromScene)->Unit(benchmark::kMillisecond);

}  // namespace

// The layers the benchmarks run on are installed before the first one starts.
int main(int argc, char** argv) {
    Engine::Runtime::Install();
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
