/*
 * Checks in which order a frame calls the component callbacks, how many physics steps it runs and
 * how game time advances. The components append short entries to a trace reached through one
 * global pointer, while the vector itself belongs to the running test. Tests fix the frame length
 * through the fixture's driver before stepping, so a step gives a repeatable trace or count. Some
 * actors also run a hook in their update, which changes the scene in the middle of a frame.
 */
#include "Engine/FrameLoop.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

// Borrowed from the running test: set it before the first step and clear it before the vector goes
// away. PhaseRecorder needs it set, while Write does nothing when it is null.
std::vector<std::string>* g_trace = nullptr;

class PhaseRecorder : public SceneComponent {
protected:
    void OnStarted() override { g_trace->push_back("start"); }
    void OnPhysicsStep() override { g_trace->push_back("physics"); }
    void OnFrameUpdate() override { g_trace->push_back("update"); }
    void OnLateFrameUpdate() override { g_trace->push_back("late"); }
};

void Write(const std::string& tag, const char* what) {
    if (g_trace) g_trace->push_back(tag + ":" + what);
}

// Writes its callbacks as "tag:what"; its frame update may run a hook (adding, destroying, disabling others).
class Actor : public SceneComponent {
public:
    explicit Actor(std::string tag, std::function<void()> onUpdate = {})
        : _tag(std::move(tag)), _onUpdate(std::move(onUpdate)) {}

protected:
    void OnStarted() override { Write(_tag, "start"); }
    void OnPhysicsStep() override { Write(_tag, "physics"); }
    void OnFrameUpdate() override {
        Write(_tag, "update");
        // The exchange empties the member before the hook runs, so it runs once. Held in a local,
        // the hook would also outlive this actor if it destroyed it.
        if (auto hook = std::exchange(_onUpdate, {})) hook();
    }
    void OnLateFrameUpdate() override { Write(_tag, "late"); }

private:
    std::string _tag;
    std::function<void()> _onUpdate;  // runs once
};

class LateOnly : public SceneComponent {
public:
    explicit LateOnly(std::string tag) : _tag(std::move(tag)) {}

protected:
    void OnStarted() override { Write(_tag, "start"); }
    void OnLateFrameUpdate() override { Write(_tag, "late"); }

private:
    std::string _tag;
};

class Quiet : public SceneComponent {
protected:
    void OnStarted() override { Write("quiet", "start"); }
};

// Never named as a template argument: the engine knows its class only from the component itself.
class AttachedByInstance : public SceneComponent {
protected:
    void OnPhysicsStep() override { Write("instance", "physics"); }
    void OnFrameUpdate() override { Write("instance", "update"); }
    void OnLateFrameUpdate() override { Write("instance", "late"); }
};

using Trace = std::vector<std::string>;

// Frames of one physics step each, recording what the components did.
class FrameOrderTest : public EngineTest {
protected:
    // A frame of 0.02 seconds equals one fixed step, so each recorded frame holds exactly one
    // physics phase.
    void SetUp() override {
        EngineTest::SetUp();
        g_trace = &trace;
        driver.SetFrameTime(0.02);
    }
    // The base goes first while the pointer is still set, so a callback that writes during its
    // clean-up finds a live vector.
    void TearDown() override {
        EngineTest::TearDown();
        g_trace = nullptr;
    }
    // Steps one frame and hands back what it recorded.
    Trace Frame() {
        // Clearing first keeps earlier frames out of the result. The member keeps the entries
        // after the return, so a test may read trace until the next call.
        trace.clear();
        Step();
        return trace;
    }
    template <class T, class... Args>
    Ref<T> Make(const char* name, Args&&... args) {
        return SceneObject::Create(name)->AddComponent<T>(std::forward<Args>(args)...);
    }
    Trace trace;
};

}  // namespace

TEST_F(FrameOrderTest, CallbacksRunInTheOrderComponentsWereAddedWhateverTheirClass) {
    Make<Actor>("a", "a");
    Make<LateOnly>("b", "b");
    Make<Quiet>("c");
    Make<Actor>("d", "d");
    // The object takes ownership of the instance. Its class has no start callback, so it first
    // shows up in the physics phase.
    SceneObject::Create("e")->AddComponentInstance(std::make_unique<AttachedByInstance>());
    EXPECT_EQ(Frame(),
              (Trace{"a:start", "b:start", "quiet:start", "d:start", "a:physics", "d:physics", "instance:physics",
                     "a:update", "d:update", "instance:update", "a:late", "b:late", "d:late", "instance:late"}));
}

TEST_F(FrameOrderTest, AComponentAddedDuringAnUpdateStartsNextFrame) {
    // The new actor misses the late phase of the frame that created it. Its start comes first in
    // the next frame, and then it takes part in each phase.
    Make<Actor>("a", "a", [] { SceneObject::Create("n")->AddComponent<Actor>("n"); });
    EXPECT_EQ(Frame(), (Trace{"a:start", "a:physics", "a:update", "a:late"}));
    EXPECT_EQ(Frame(), (Trace{"n:start", "a:physics", "n:physics", "a:update", "n:update", "a:late", "n:late"}));
}

TEST_F(FrameOrderTest, AComponentDestroyedDuringAnUpdateIsNotCalledAgain) {
    Ref<Actor> a, c;
    // The hooks capture the references themselves, not copies, because c is assigned only after
    // this actor is made. In the first frame a removes c before c's update, then b removes a
    // before a's late update, so only b is left for the second frame.
    a = Make<Actor>("a", "a", [&] { c->Object().DestroyImmediate(); });
    Make<Actor>("b", "b", [&] { a->Object().DestroyImmediate(); });
    c = Make<Actor>("c", "c");
    Frame();
    EXPECT_EQ(Frame(), (Trace{"b:physics", "b:update", "b:late"}));

    // One destroyed for the end of the frame by a component before it: the rest of its frame still runs.
    Ref<Actor> later;
    // Destroy waits for the end of the frame, unlike DestroyImmediate above: "later" still gets
    // its update and late update, and is gone in the next frame.
    Make<Actor>("killer", "killer", [&] { later->Object().Destroy(); });
    later = Make<Actor>("later", "later");
    EXPECT_EQ(Frame(), (Trace{"killer:start", "later:start", "b:physics", "killer:physics", "later:physics", "b:update",
                              "killer:update", "later:update", "b:late", "killer:late", "later:late"}));
    EXPECT_EQ(Frame(), (Trace{"b:physics", "killer:physics", "b:update", "killer:update", "b:late", "killer:late"}));
}

TEST_F(FrameOrderTest, AComponentDisabledDuringAnUpdateSkipsTheRestUntilEnabledAgain) {
    Ref<Actor> b;
    Make<Actor>("a", "a", [&] { b->SetEnabled(false); });
    b = Make<Actor>("b", "b");
    Frame();  // starts; a disables b in its update
    // b had its physics step before a's update disabled it, so only its update and late update are
    // missing.
    EXPECT_EQ(trace, (Trace{"a:start", "b:start", "a:physics", "b:physics", "a:update", "a:late"}));
    EXPECT_EQ(Frame(), (Trace{"a:physics", "a:update", "a:late"}));
    b->SetEnabled(true);
    // Enabling it again brings no second start.
    EXPECT_EQ(Frame(), (Trace{"a:physics", "b:physics", "a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(EngineTest, OneFrameRunsItsPhasesInOrder) {
    std::vector<std::string> trace;
    g_trace = &trace;
    SceneObject::Create("o")->AddComponent<PhaseRecorder>();
    FrameLoop::SetRenderStep([&] { trace.push_back("render"); });
    // 0.045 seconds hold two steps of 0.02, with 0.005 left over.
    driver.SetFrameTime(0.045);  // two physics steps
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "physics", "physics", "update", "late", "render"}));
    EXPECT_EQ(Time::FrameCount(), 1);
    // The render step and the global pointer both refer to the local trace, so they must be reset
    // before the test returns.
    FrameLoop::SetRenderStep({});
    g_trace = nullptr;
}

struct StepCase {
    const char* name;
    std::vector<double> deltas;
    float timeScale;
    // One entry for each delta, in the same order.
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

// Time short of a full step carries over. At sixty_fps the first 0.0167 is less than 0.02 and
// gives no step; the second makes 0.0333, one step with 0.0133 kept. After the sixth frame the
// remainder is used up, so the seventh gives none. Half speed turns 0.04 into one step of 0.02.
// The two-second frame is cut short before it is counted and gives 16 steps instead of 100.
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
    // 1/64 is exact in binary, so 64 frames add up to 1.0 without rounding error.
    driver.SetFrameTime(1.0 / 64.0);
    Time::SetTimeScale(0.5f);
    Step(64);
    EXPECT_DOUBLE_EQ(Time::UnscaledGameTime(), 1.0);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.5);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 128.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 64.0f);
    // At scale 0 the frame still runs, but its delta is 0 and game time stays at 0.5.
    Time::SetTimeScale(0);
    Step();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.5);
    // Longer than the engine accepts, so even the unscaled delta is cut to MaxFrameTime.
    driver.SetFrameTime(5.0);
    Time::SetTimeScale(1);
    Step();
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MaxFrameTime);
}
