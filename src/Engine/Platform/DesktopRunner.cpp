/*
 * Turns a command line into a finished run and an exit code. Main checks the arguments, scene and
 * data folder, picks a platform and hands the options to Run, which drives RunFrames, closes the
 * platform and then saves the settings. RunFrames opens the platform, registers its renderer and a
 * render step with the engine, calls the start hook and loops: events, one frame, present, pacing.
 * The platform owns the renderer, so the registration has to end before the platform is closed.
 */
#include "Engine/Platform/DesktopRunner.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include <fmt/format.h>

#include "BuildInfo.h"
#include "Engine/Application.h"
#include "Engine/FrameLoop.h"
#include "Engine/Log.h"
#include "Engine/Platform/DesktopArguments.h"
#include "Engine/Platform/FramePacer.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/SceneManager.h"
#include "Engine/Screen.h"
#include "Engine/StoredSettings.h"

namespace Engine {

namespace {

void Fail(const std::string& reason) { std::fprintf(stderr, "%s: %s\n", BuildInfo::ProductName, reason.c_str()); }

// The step outlives this call, so it copies BuildFrame but only refers to the renderer, which must
// stay alive until the step is replaced or cleared.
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

// An empty path counts as success. Otherwise the request is written at once, because no further
// frame will run its render step to do it.
bool FinalScreenshot(Renderer& renderer, const DesktopRunOptions& options) {
    if (options.ScreenshotPath.empty()) return true;
    ScreenCapture::Request(options.ScreenshotPath);
    if (ScreenCapture::WritePending(renderer)) return true;
    Fail(fmt::format("could not write the screenshot {0}", options.ScreenshotPath));
    return false;
}

// Takes the renderer and the render step back out of the frame loop however the run ends, an error included.
class RendererInstalled {
public:
    RendererInstalled(Renderer& renderer, const DesktopRunOptions& options) {
        Renderer::SetActive(&renderer);
        InstallRenderStep(renderer, options);
    }
    // Runs while the platform is still open: RunFrames destroys this object on return or
    // unwinding, before Run reaches Close, which takes the renderer away.
    ~RendererInstalled() {
        FrameLoop::SetRenderStep(nullptr);
        Renderer::SetActive(nullptr);
    }
    RendererInstalled(const RendererInstalled&) = delete;
    RendererInstalled& operator=(const RendererInstalled&) = delete;
};

int RunFrames(Platform& platform, const DesktopRunOptions& options) {
    WindowOptions window;
    window.Title = BuildInfo::ProductName;
    window.Width = Screen::DefaultWidth;
    window.Height = Screen::DefaultHeight;
    window.bHidden = options.bHiddenWindow;
    std::string error;
    if (!platform.Open(window, error)) {
        Fail(error + "; run with --headless to play without a window");
        return 1;
    }
    if (std::string opened = platform.Describe(); !opened.empty()) Log::Info(opened);
    Renderer& renderer = platform.FrameRenderer();
    RendererInstalled installed(renderer, options);
    // The renderer is registered before this hook, and the pacer is made after it, so time spent
    // loading a scene is not measured as part of the first frame.
    if (options.Start) options.Start();

    const bool realTime = platform.IsRealTime();
    // An Fps of 30 gives steps of 1/30 s; 0 gives 1/60 s. Only platforms that are not real time
    // use it.
    const double fixedStep = 1.0 / (options.Fps > 0 ? options.Fps : 60);
    FramePacer pacer(platform.FrameClock());
    // With Frames at 3 the loop runs frames 0, 1 and 2. The quit check comes before the frame, so
    // a quit requested in the start hook means no frame runs, yet the final screenshot is still
    // tried.
    for (int frame = 0; options.Frames <= 0 || frame < options.Frames; ++frame) {
        if (!platform.PollEvents() || Application::QuitRequested()) break;
        const bool vsync = Application::VSyncCount() > 0;
        FrameLoop::RunFrame(realTime ? pacer.FrameTime() : fixedStep);
        platform.Present(vsync);
        if (realTime) pacer.EndFrame(options.Fps > 0 ? options.Fps : Application::TargetFrameRate());
    }
    return FinalScreenshot(renderer, options) ? 0 : 1;
}

}  // namespace

int DesktopRunner::Run(Platform& platform, const DesktopRunOptions& options) {
    int code = 0;
    try {
        code = RunFrames(platform, options);
    } catch (...) {
        // The error goes on to the caller, and the settings save below is skipped.
        platform.Close();
        throw;
    }
    platform.Close();
    // Settings changed during play and not yet saved are written when the game ends, as on the phone.
    StoredSettings::Save();
    return code;
}

int DesktopRunner::Main(int argc, const char* const* argv, const std::string& firstScene,
                        const PlatformFactory& windowed) {
    DesktopArguments args = DesktopArguments::Parse(argc, argv);
    if (args.bHelp) {
        std::printf("%s %s\n%s", BuildInfo::ProductName, BuildInfo::Version, DesktopArguments::Usage());
        return 0;
    }
    std::string scene = args.Scene.empty() ? firstScene : args.Scene;
    // A parse error is kept rather than overwritten by a scene error. An empty name passes, and
    // then no start hook is set.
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
    std::unique_ptr<Platform> platform;
    // The factory is called only without --headless; an empty factory and a null result both end
    // at the check below.
    if (args.bHeadless)
        platform = std::make_unique<HeadlessPlatform>();
    else if (windowed)
        platform = windowed();
    if (!platform) {
        Fail("this build has no window; run with --headless");
        return 1;
    }

    DesktopRunOptions options;
    options.Frames = args.Frames;
    options.Fps = args.Fps;
    options.ScreenshotPath = args.Screenshot;
    if (!scene.empty()) options.Start = [scene] { SceneManager::LoadNow(scene); };
    try {
        // Run has closed the platform by the time an error arrives here. Errors not derived from
        // std::exception pass through.
        return Run(*platform, options);
    } catch (const std::exception& e) {
        // An error no code caught (a handle used after its object went, broken content): one clear line, not a
        // bare abort.
        Fail(fmt::format("stopped by an error: {0}", e.what()));
        return 1;
    }
}

}  // namespace Engine
