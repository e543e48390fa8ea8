/*
 * Runs the game through SDL and OpenGL, or without a window, from a command line to an exit code.
 * Main turns the arguments into options, and Run chooses between two loops that share the render
 * step and the final screenshot. The headless loop advances by a fixed time with no waiting; the
 * windowed loop measures each frame with SDL's performance counter and feeds that time to the next
 * one. Both register a renderer they own and clear the registration after the last frame.
 */
#include "Engine/Platform/SDL/DesktopRunner.h"

#include <cstdio>
#include <memory>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "BuildInfo.h"
#include "Engine/Application.h"
#include "Engine/FrameLoop.h"
#include "Engine/Log.h"
#include "Engine/Platform/SDL/DesktopArguments.h"
#include "Engine/Platform/SDL/Window.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Render/GL/GLRenderer.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/SceneManager.h"
#include "Engine/Screen.h"
#include "Engine/StoredSettings.h"

namespace Engine {

namespace {

void Fail(const std::string& reason) { std::fprintf(stderr, "%s: %s\n", BuildInfo::ProductName, reason.c_str()); }

// BuildFrame is copied into the step, while the renderer is only referenced, so the step must be
// removed before the renderer is destroyed.
void InstallRenderStep(Renderer& renderer, const DesktopRunOptions& options) {
    FrameLoop::SetRenderStep([&renderer, build = options.BuildFrame] {
        RenderFrame frame;
        frame.ScreenWidth = Screen::Width();
        frame.ScreenHeight = Screen::Height();
        if (build)
            build(frame);
        else
            FrameBuilder::Build(frame);
        renderer.Render(frame);
        ScreenCapture::WritePending(renderer);
    });
}

// Writes the picture right here, since no later frame will run the render step that normally does
// it. Without a path there is nothing to do and the result is true.
bool FinalScreenshot(Renderer& renderer, const DesktopRunOptions& options) {
    if (options.ScreenshotPath.empty()) return true;
    ScreenCapture::Request(options.ScreenshotPath);
    if (ScreenCapture::WritePending(renderer)) return true;
    Fail(fmt::format("could not write the screenshot {0}", options.ScreenshotPath));
    return false;
}

int RunHeadless(const DesktopRunOptions& options) {
    NullRenderer renderer;
    renderer.SetRecording(false);
    Renderer::SetActive(&renderer);
    InstallRenderStep(renderer, options);
    if (options.Start) options.Start();
    // An Fps of 50 makes each step 0.02 s; 0 falls back to 1/60 s. Nothing sleeps here, so game
    // time can run faster than real time.
    double step = 1.0 / (options.Fps > 0 ? options.Fps : 60);
    for (int frame = 0; options.Frames <= 0 || frame < options.Frames; ++frame) {
        if (Application::QuitRequested()) break;
        FrameLoop::RunFrame(step);
    }
    bool shot = FinalScreenshot(renderer, options);
    // The renderer is a local of this function, so both references to it are dropped before it is
    // destroyed.
    FrameLoop::SetRenderStep(nullptr);
    Renderer::SetActive(nullptr);
    return shot ? 0 : 1;
}

int RunWindowed(const DesktopRunOptions& options) {
    WindowOptions wo;
    wo.Title = BuildInfo::ProductName;
    wo.Width = Screen::DefaultWidth;
    wo.Height = Screen::DefaultHeight;
    wo.bHidden = options.bHiddenWindow;
    std::string error;
    auto window = Window::Open(wo, error);
    if (!window) {
        Fail(error + "; run with --headless to play without a window");
        return 1;
    }
    // Declared after the window, so it is destroyed before it. It is created only once the window
    // has opened, and a std::exception from its constructor ends the run with code 1.
    std::unique_ptr<GLRenderer> renderer;
    try {
        renderer = std::make_unique<GLRenderer>();
    } catch (const std::exception& e) {
        Fail(e.what());
        return 1;
    }
    Log::Info(
        fmt::format("Window {0}x{1}, {2}", window->DrawableWidth(), window->DrawableHeight(), renderer->Describe()));
    Renderer::SetActive(renderer.get());
    InstallRenderStep(*renderer, options);
    if (options.Start) options.Start();

    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    // Counting starts after the start hook, so scene loading is not part of the first measured
    // frame.
    Uint64 last = SDL_GetPerformanceCounter();
    double delta = 1.0 / 60.0;  // the first frame has no previous one to measure from
    for (int frame = 0; options.Frames <= 0 || frame < options.Frames; ++frame) {
        if (!window->PollEvents() || Application::QuitRequested()) break;
        window->SetSwapInterval(Application::VSyncCount() > 0 ? 1 : 0);
        FrameLoop::RunFrame(delta);
        renderer->Present(window->DrawableWidth(), window->DrawableHeight());
        window->Swap();

        // Keep to the target frame rate: sleep away what is left of this frame's share of a second.
        int fps = options.Fps > 0 ? options.Fps : Application::TargetFrameRate();
        if (fps > 0) {
            // At 60 fps the budget is about 16.67 ms. With 5.2 ms spent, 11.47 ms remain;
            // SDL_Delay takes whole milliseconds, so it gets 11 and the loop below spins through
            // the rest. A 25 ms frame is already over budget and waits for nothing.
            double budget = 1.0 / fps;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticks;
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
            while (static_cast<double>(SDL_GetPerformanceCounter() - last) / ticks < budget) {
            }
        }
        // Taken after the wait, so delta covers the whole frame, sleep included, and the same
        // reading starts the next frame with no gap between them.
        Uint64 now = SDL_GetPerformanceCounter();
        delta = static_cast<double>(now - last) / ticks;
        last = now;
    }
    bool shot = FinalScreenshot(*renderer, options);
    FrameLoop::SetRenderStep(nullptr);
    Renderer::SetActive(nullptr);
    return shot ? 0 : 1;
}

}  // namespace

int DesktopRunner::Run(const DesktopRunOptions& options) {
    int code = options.bHeadless ? RunHeadless(options) : RunWindowed(options);
    // Settings changed during play and not yet saved are written when the game ends, as on the phone.
    StoredSettings::Save();
    return code;
}

int DesktopRunner::Main(int argc, const char* const* argv, const std::string& firstScene) {
    DesktopArguments args = DesktopArguments::Parse(argc, argv);
    if (args.bHelp) {
        std::printf("%s %s\n%s", BuildInfo::ProductName, BuildInfo::Version, DesktopArguments::Usage());
        return 0;
    }
    std::string scene = args.Scene.empty() ? firstScene : args.Scene;
    // Checked only when parsing succeeded, so the parser's own message survives. An empty scene
    // name is accepted and leaves Start unset.
    if (args.Error.empty() && !scene.empty() && !SceneManager::IsRegistered(scene)) {
        std::string known;
        for (const auto& name : SceneManager::RegisteredNames()) known += (known.empty() ? "" : ", ") + name;
        args.Error = fmt::format("there is no scene \"{0}\" (scenes: {1})", scene, known.empty() ? "none" : known);
    }
    if (!args.Error.empty()) {
        Fail(args.Error + "; --help lists the options");
        return 2;
    }
    if (!args.DataDir.empty()) Application::SetDataDirectory(args.DataDir);
    // Saves and settings must have somewhere to go before the game starts, not fail one by one while it runs.
    const std::filesystem::path dataDir = Application::DataDirectory();
    if (const std::string problem = Application::ProblemOfDataDirectory(dataDir); !problem.empty()) {
        Fail(fmt::format("the data folder {0} cannot hold the game's data: {1}{2}", dataDir.string(), problem,
                         args.DataDir.empty() ? "; choose another with --data-dir DIR" : ""));
        return 2;
    }
    if (!args.Language.empty()) Application::SetSystemLanguage(args.Language);

    DesktopRunOptions options;
    options.bHeadless = args.bHeadless;
    options.Frames = args.Frames;
    options.Fps = args.Fps;
    options.ScreenshotPath = args.Screenshot;
    // The name is captured by value, and the load waits until Run has a renderer registered.
    if (!scene.empty()) options.Start = [scene] { SceneManager::LoadNow(scene); };
    return Run(options);
}

}  // namespace Engine
