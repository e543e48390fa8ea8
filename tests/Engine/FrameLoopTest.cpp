#include "Engine/FrameLoop.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

std::vector<std::string>* g_trace = nullptr;

class PhaseRecorder : public SceneComponent {
protected:
    void OnStarted() override { g_trace->push_back("start"); }
    void OnPhysicsStep() override { g_trace->push_back("physics"); }
    void OnFrameUpdate() override { g_trace->push_back("update"); }
    void OnLateFrameUpdate() override { g_trace->push_back("late"); }
};

}  // namespace

TEST_F(EngineTest, OneFrameRunsItsPhasesInOrder) {
    std::vector<std::string> trace;
    g_trace = &trace;
    SceneObject::Create("o")->AddComponent<PhaseRecorder>();
    FrameLoop::SetRenderStep([&] { trace.push_back("render"); });
    driver.SetFrameTime(0.045);  // two physics steps
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "physics", "physics", "update", "late", "render"}));
    EXPECT_EQ(Time::FrameCount(), 1);
    FrameLoop::SetRenderStep({});
    g_trace = nullptr;
}

struct StepCase {
    const char* name;
    std::vector<double> deltas;
    float timeScale;
    std::vector<int> stepsPerFrame;
};

class PhysicsSteps : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsSteps, FollowScaledTime) {
    const StepCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    std::vector<int> got;
    for (double d : c.deltas) {
        driver.SetFrameTime(d);
        Step();
        got.push_back(FrameLoop::PhysicsStepsLastFrame());
    }
    EXPECT_EQ(got, c.stepsPerFrame);
}

INSTANTIATE_TEST_SUITE_P(Deltas, PhysicsSteps,
                         ::testing::Values(StepCase{"sixty_fps",
                                                    {1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0,
                                                     1 / 60.0},
                                                    1,
                                                    {0, 1, 1, 1, 1, 1, 0}},
                                           StepCase{"thirty_fps", {1 / 30.0, 1 / 30.0, 1 / 30.0}, 1, {1, 2, 2}},
                                           StepCase{"half_speed", {0.04, 0.04, 0.04}, 0.5f, {1, 1, 1}},
                                           StepCase{"paused", {0.1, 0.1, 0.1}, 0, {0, 0, 0}},
                                           StepCase{"long_frame_clamped", {2.0}, 1, {16}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, TimeAdvancesScaledAndUnscaled) {
    driver.SetFrameTime(1.0 / 64.0);
    Time::SetTimeScale(0.5f);
    Step(64);
    EXPECT_DOUBLE_EQ(Time::UnscaledGameTime(), 1.0);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.5);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 128.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 64.0f);
    Time::SetTimeScale(0);
    Step();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.5);
    driver.SetFrameTime(5.0);
    Time::SetTimeScale(1);
    Step();
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MaxFrameTime);
}
