#pragma once

#include <memory>

#include "Engine/Platform/Platform.h"
#include "Engine/Platform/SteadyClock.h"
#include "Engine/Render/NullRenderer.h"

namespace Engine {

// No window: the null renderer (not recording, so long runs keep no frames), no events, and frames that each step
// a fixed time at once. The screen keeps its size; screenshots are the null renderer's pictures of it.
class HeadlessPlatform : public Platform {
public:
    const char* Name() const override { return "headless"; }
    bool Open(const WindowOptions& options, std::string& error) override;
    void Close() override { _renderer.reset(); }
    Renderer& FrameRenderer() override;
    std::string Describe() const override { return {}; }
    bool PollEvents() override { return true; }
    void Present(bool) override {}
    bool IsRealTime() const override { return false; }
    Clock& FrameClock() override { return _clock; }

private:
    std::unique_ptr<NullRenderer> _renderer;
    SteadyClock _clock;
};

}  // namespace Engine
