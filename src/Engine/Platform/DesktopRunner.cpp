#include "Engine/Platform/DesktopRunner.h"

#include <cstdio>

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

bool FinalScreenshot(Renderer& renderer, const DesktopRunOptions& options) {
    if (options.ScreenshotPath.empty()) return true;
    ScreenCapture::Request(options.ScreenshotPath);
    if (ScreenCapture::WritePending(renderer)) return true;
    Fail(fmt::format("could not write the screenshot {0}", options.ScreenshotPath));
    return false;
}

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
    Renderer::SetActive(&renderer);
    InstallRenderStep(renderer, options);
    if (options.Start) options.Start();

    const bool realTime = platform.IsRealTime();
    const double fixedStep = 1.0 / (options.Fps > 0 ? options.Fps : 60);
    FramePacer pacer(platform.FrameClock());
    for (int frame = 0; options.Frames <= 0 || frame < options.Frames; ++frame) {
        if (!platform.PollEvents() || Application::QuitRequested()) break;
        const bool vsync = Application::VSyncCount() > 0;
        FrameLoop::RunFrame(realTime ? pacer.FrameTime() : fixedStep);
        platform.Present(vsync);
        if (realTime) pacer.EndFrame(options.Fps > 0 ? options.Fps : Application::TargetFrameRate());
    }
    bool shot = FinalScreenshot(renderer, options);
    FrameLoop::SetRenderStep(nullptr);
    Renderer::SetActive(nullptr);
    return shot ? 0 : 1;
}

}  // namespace

int DesktopRunner::Run(Platform& platform, const DesktopRunOptions& options) {
    int code = RunFrames(platform, options);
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
    if (args.Error.empty() && !scene.empty() && !SceneManager::IsRegistered(scene)) {
        std::string known;
        for (const auto& name : SceneManager::RegisteredNames()) known += (known.empty() ? "" : ", ") + name;
        args.Error = fmt::format("there is no scene \"{0}\" (scenes: {1})", scene, known.empty() ? "none" : known);
    }
    if (!args.Error.empty()) {
        Fail(args.Error + "; --help lists the options");
        return 2;
    }
    std::unique_ptr<Platform> platform;
    if (args.bHeadless)
        platform = std::make_unique<HeadlessPlatform>();
    else if (windowed)
        platform = windowed();
    if (!platform) {
        Fail("this build has no window; run with --headless");
        return 1;
    }
    if (!args.DataDir.empty()) Application::SetDataDirectory(args.DataDir);
    if (!args.Language.empty()) Application::SetSystemLanguage(args.Language);

    DesktopRunOptions options;
    options.Frames = args.Frames;
    options.Fps = args.Fps;
    options.ScreenshotPath = args.Screenshot;
    if (!scene.empty()) options.Start = [scene] { SceneManager::LoadNow(scene); };
    return Run(*platform, options);
}

}  // namespace Engine
