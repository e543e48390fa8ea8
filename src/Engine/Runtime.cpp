#include "Engine/Runtime.h"

#include <vector>

#include "Engine/Application.h"
#include "Engine/Async/TaskScheduler.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/FrameLoop.h"
#include "Engine/Input.h"
#include "Engine/ProcessHooks.h"
#include "Engine/SceneManager.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Engine/Tween/TweenRunner.h"

namespace Engine {
namespace {
std::vector<std::function<void()>>& Extra() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void Runtime::OnReset(std::function<void()> reset) { Extra().push_back(std::move(reset)); }

void Runtime::Reset() {
    SceneManager::Reset();
    FrameLoop::Reset();
    TweenRunner::Reset();
    TaskScheduler::Reset();
    ComponentRegistry::Reset();
    Input::Reset();
    Screen::Reset();
    Application::Reset();
    Time::Reset();
    for (auto& r : Extra()) r();
    ProcessHooks::RunBeforeFirstScene();
}

void HeadlessDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) FrameLoop::RunFrame(_frameTime);
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        FrameLoop::RunFrame(_frameTime);
        if (done()) return true;
    }
    return false;
}

void HeadlessDriver::RunFor(double seconds) {
    double t = 0;
    while (t + 1e-9 < seconds) {
        FrameLoop::RunFrame(_frameTime);
        t += _frameTime;
    }
}

}  // namespace Engine
