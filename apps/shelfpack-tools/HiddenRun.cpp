/*
 * Runs the game off screen for the tools and turns how it ended into an exit code.
 * RunInHiddenWindow puts its own sink on the log while DesktopRunner draws the frames, and gathers
 * the runner's code, the quit request and the error count in a HiddenRun. Verdict then weighs
 * those three in that order.
 */
#include "HiddenRun.h"

#include <cstdio>
#include <cstdlib>

#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Platform/DesktopRunner.h"
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Render/FrameBuilder.h"

namespace Tools {

void InfoToStderr(const std::string& text) {
    std::fprintf(stderr, "[%s] %s\n", Engine::LogLevelName(Engine::LogLevel::Info), text.c_str());
}

HiddenRun RunInHiddenWindow(int frames, const std::function<void()>& start, const InfoLine& infoLine) {
    // The final 0 keeps a value already in the environment. SDL reads the variable when its video
    // starts, so it is set before the platform exists.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    HiddenRun run;
    Engine::Log::SetSink([&run, &infoLine](const Engine::LogEntry& entry) {
        if (entry.Level == Engine::LogLevel::Error || entry.Level == Engine::LogLevel::Exception) ++run.Errors;
        if (entry.Level != Engine::LogLevel::Info)
            std::fprintf(stderr, "[%s] %s\n", Engine::LogLevelName(entry.Level), entry.Text.c_str());
        else if (infoLine)
            infoLine(entry.Text);
    });
    Engine::DesktopRunOptions options;
    options.bHiddenWindow = true;
    options.Frames = frames;
    options.Start = start;
    options.BuildFrame = [](Engine::RenderFrame& frame) { Engine::FrameBuilder::Build(frame); };
    Engine::SdlPlatform platform;
    run.Code = Engine::DesktopRunner::Run(platform, options);
    run.bFinished = Engine::Application::QuitRequested();
    // The sink holds references to run and infoLine, so it has to go before this function returns.
    Engine::Log::SetSink({});
    return run;
}

int Verdict(const HiddenRun& run, const char* what) {
    if (run.Code != 0) return run.Code;
    if (!run.bFinished) {
        std::fprintf(stderr, "shelfpack-tools: %s did not finish\n", what);
        return 1;
    }
    return run.Errors == 0 ? 0 : 1;
}

}  // namespace Tools
