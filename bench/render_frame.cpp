// Frame cost of a busy board: 150 item-like meshes, 60 UI panels and 20 lines of text, on the recording (null)
// backend and on OpenGL under whatever display SDL finds (SDL_VIDEODRIVER=offscreen works without one).
// Reported in milliseconds per frame; for information, not a budget.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Math.h"
#include "Engine/Platform/SDL/Window.h"
#include "Engine/Render/GL/GLRenderer.h"
#include "Engine/Render/MeshCache.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/Render/Projection.h"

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
        MeshShape::Box({0.2f, 0.3f, 0.2f}),         MeshShape::RoundedBox({0.3f, 0.25f, 0.2f}, 0.04f),
        MeshShape::Cylinder(0.2f, 0.35f),           MeshShape::Sphere(0.18f),
        MeshShape::Cone(0.2f, 0.25f),               MeshShape::Capsule(0.15f, 0.4f),
        MeshShape::RoundedBox({0.4f, 0.2f, 0.3f}, 0.06f), MeshShape::Cylinder(0.4f, 0.1f),
    };
    for (int i = 0; i < 150; ++i) {
        int row = i / 15, col = i % 15;
        Vector3 at{-2.1f + col * 0.3f, (row % 5) * 0.45f, (row / 5) * 0.4f};
        Color c{0.3f + 0.05f * (i % 10), 0.4f + 0.03f * (i % 7), 0.8f - 0.04f * (i % 9), 1};
        Material m = Material::Lit(c);
        board.Meshes.push_back({MeshCache::Shared().Get(shapes[i % 8]), glm::translate(Matrix4(1), at),
                                row < 5 ? m : m.Dimmed(), 0});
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

void OpenGLBackend(benchmark::State& state) {
    std::string error;
    WindowOptions options;
    options.Title = "render bench";
    options.bHidden = true;
    auto window = Window::Open(options, error);
    if (!window) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    auto renderer = std::make_unique<GLRenderer>();
    RenderFrame frame = BusyFrame();
    renderer->Render(frame);  // first frame uploads meshes and fills the glyph atlas
    glFinish();
    for (auto _ : state) {
        renderer->Render(frame);
        renderer->Present(window->DrawableWidth(), window->DrawableHeight());
        glFinish();
    }
    state.SetLabel(renderer->Describe());
    renderer.reset();
}
BENCHMARK(OpenGLBackend)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
