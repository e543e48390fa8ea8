// Frame cost of a busy board: 150 item-like meshes, 60 UI panels and 20 lines of text, on the recording (null)
// backend and on OpenGL under whatever display SDL finds (SDL_VIDEODRIVER=offscreen works without one), the same
// board under a full-screen frosted pane (a recording card) at a light and a strong blur, and the cost of
// gathering such a frame from scene objects; and a whole frame of the scene "Game" at its largest shipped level
// drawn on OpenGL at 540x960 while items fly (the frame loop, the draw list and the GL work; aim under 8 ms on the
// software driver).
// Reported in milliseconds per frame, with what a frame draws and the draw calls that takes on OpenGL; on OpenGL also
// `cpu_ms`, the processor time a frame takes across all the process's threads (a software driver shades on threads
// of its own), which a busy machine disturbs less than the wall-clock time.

#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Application.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/FrameLoop.h"
#include "Engine/Log.h"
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
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ScreenImage.h"
#include "Engine/UI/ScreenText.h"
#include "_Game/GameLayer.h"
#include "_Game/Scripts/GameController.h"
#include "_Game/Scripts/Loader/LevelLoader.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"

using namespace Engine;

namespace {

constexpr int ScreenW = 540, ScreenH = 960;

// Processor time used so far by every thread of the process, in milliseconds.
double ProcessCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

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

// A hidden 540x960 window with its OpenGL renderer; false, the benchmark skipped, when there is none.
bool OpenHiddenWindow(benchmark::State& state, SdlPlatform& platform) {
    std::string error;
    WindowOptions options;
    options.Title = "render bench";
    options.bHidden = true;
    if (platform.Open(options, error)) return true;
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return false;
}

void OpenGLBackend(benchmark::State& state, float blur) {
    SdlPlatform platform;
    if (!OpenHiddenWindow(state, platform)) return;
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
    const double cpuBefore = ProcessCpuMilliseconds();
    for (auto _ : state) {
        renderer.Render(frame);
        renderer.Present(window.DrawableWidth(), window.DrawableHeight());
        renderer.Finish();
    }
    state.counters["cpu_ms"] =
        benchmark::Counter(ProcessCpuMilliseconds() - cpuBefore, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = renderer.DrawCallsLastFrame();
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

// The shipped level with the most items.
int LargestLevel() {
    int largest = 1;
    size_t most = 0;
    for (int level = 1; AssetStore::Exists(fmt::format(fmt::runtime(Game::LevelLoader::LevelPath), level)); ++level) {
        auto load = Game::LevelLoader::LoadLevelData(level, {});
        for (int i = 0; i < 100 && !load.IsDone(); ++i) FrameLoop::RunFrame(1.0 / 60.0);
        if (load.Result().InventoryIds.Ids.size() > most) {
            most = load.Result().InventoryIds.Ids.size();
            largest = level;
        }
    }
    return largest;
}

size_t DrawCount(const RenderFrame& frame) {
    size_t draws = 0;
    for (const auto& pass : frame.Passes) draws += pass.Meshes.size() + pass.Overlay.size();
    return draws;
}

// The scene "Game" as the window shows it: every few frames a still front item is tapped, so flights and slides
// are always under way; a board that has run out of taps is set up again, untimed.
void GameBoardOpenGL(benchmark::State& state) {
    SdlPlatform platform;
    if (!OpenHiddenWindow(state, platform)) return;
    GLRenderer& renderer = *platform.OpenRenderer();
    const Window& window = *platform.OpenWindow();
    Runtime::Reset();
    Log::SetSink([](const LogEntry&) {});
    Application::SetDataDirectory(std::filesystem::temp_directory_path() / "shelfpack-bench-render");
    Screen::SetSize(ScreenW, ScreenH);
    Renderer::SetActive(&renderer);
    const int level = LargestLevel();
    auto openBoard = [level] {
        SceneManager::LoadNow(std::string(Game::GameController::SceneName));
        Game::SaveData::PlayerDataSaver::Instance().Data().Level = level;
        auto board = ComponentRegistry::FindFirst<Game::GameController>();
        for (int i = 0; i < 600 && !board->GetContext().IsPickEnabled; ++i) FrameLoop::RunFrame(1.0 / 60.0);
        if (!board->GetContext().IsPickEnabled) throw std::runtime_error("the first box never arrived");
        return board;
    };
    auto board = openBoard();
    RenderFrame frame;
    auto drawFrame = [&] {
        frame.Passes.clear();
        frame.ScreenWidth = ScreenW;
        frame.ScreenHeight = ScreenH;
        FrameBuilder::Build(frame);
        renderer.Render(frame);
        renderer.Present(window.DrawableWidth(), window.DrawableHeight());
        renderer.Finish();
    };
    drawFrame();  // the first frame uploads meshes and textures and fills the glyph atlas
    int64_t frames = 0;
    double draws = 0, calls = 0, cpu = 0;
    for (auto _ : state) {
        if (frames % 6 == 0) {
            Ref<Game::Inventory> next;
            for (const auto& item : board->GetShelf()->Inventories())
                if (item && item->CurrentStatus() == Game::Inventory::Status::ShelfFront && !item->IsMoving())
                    next = item;
            if (next) {
                board->OnClickInventory(next);
            } else if (!board->GetContext().IsPickEnabled) {
                state.PauseTiming();
                board = openBoard();
                state.ResumeTiming();
            }
        }
        const double cpuBefore = ProcessCpuMilliseconds();
        FrameLoop::RunFrame(1.0 / 60.0);
        drawFrame();
        cpu += ProcessCpuMilliseconds() - cpuBefore;
        draws += static_cast<double>(DrawCount(frame));
        calls += renderer.DrawCallsLastFrame();
        ++frames;
    }
    state.counters["draws"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = benchmark::Counter(calls, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.SetLabel(renderer.Describe());
    Renderer::SetActive(nullptr);
    Runtime::Reset();
    platform.Close();
}
BENCHMARK(GameBoardOpenGL)->Unit(benchmark::kMillisecond);

}  // namespace

// The layers the benchmarks run on are installed before the first one starts.
int main(int argc, char** argv) {
    Game::GameLayer::Install();
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
