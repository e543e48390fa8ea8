#include "Engine/Runtime.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Assets/AssetTypes.h"
#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Assets/DataAsset.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

// Two layers, one standing on the other, that write what they are asked to do into the test's trace. They stay
// installed for the rest of the program, so outside these tests they write nothing.
std::vector<std::string>* g_trace = nullptr;
int g_lowerRegistered = 0;

void Note(const std::string& line) {
    if (g_trace) g_trace->push_back(line);
}

class Marker : public SceneComponent {
protected:
    void OnStarted() override { Note("started"); }
};

const RuntimeLayer s_lower{
    "RuntimeTests.Lower",
    [] {
        ++g_lowerRegistered;
        ComponentTypes::Add<Marker>("RuntimeTests.Marker");
        SceneManager::Register("RuntimeTests.First", [](Scene&) {
            SceneObject::Create("Marked")->AddComponent<Marker>();
            Note("built");
        });
    },
    [] { Note("lower reset at frame " + std::to_string(Time::FrameCount())); },
    [] { Note("lower after first scene"); },
};
const RuntimeLayer s_upper{
    "RuntimeTests.Upper",
    nullptr,
    [] { Note("upper reset"); },
    [] { Note("upper after first scene"); },
};

void InstallBoth() {
    Runtime::Install(s_lower);
    Runtime::Install(s_upper);
}

class RuntimeTest : public EngineTest {
protected:
    void InstallLayers() override { InstallBoth(); }
    void SetUp() override {
        EngineTest::SetUp();
        g_trace = &trace;
    }
    void TearDown() override {
        g_trace = nullptr;
        EngineTest::TearDown();
    }
    std::vector<std::string> trace;
};

// Fixtures install their layers before every test: the second install must neither register the types again
// (which would throw on the duplicate names) nor add the layer's reset twice. A reset runs the engine's own list
// first (the frame counter is back to 0 when the lower layer resets), then the layers bottom up.
TEST_F(RuntimeTest, InstallingAgainChangesNothingAndAResetRunsTheEngineThenTheLayersBottomUp) {
    const int registered = g_lowerRegistered;
    EXPECT_NO_THROW(InstallBoth());
    EXPECT_EQ(g_lowerRegistered, registered);
    EXPECT_EQ(registered, 1);
    EXPECT_TRUE(Runtime::IsInstalled("RuntimeTests.Lower"));
    EXPECT_TRUE(Runtime::IsInstalled("Engine"));
    EXPECT_TRUE(ComponentTypes::IsRegistered("RuntimeTests.Marker"));
    EXPECT_TRUE(ComponentTypes::IsRegistered("Engine.Camera"));

    Step(3);
    ASSERT_EQ(Time::FrameCount(), 3);
    Runtime::Reset();
    EXPECT_EQ(trace, (std::vector<std::string>{"lower reset at frame 0", "upper reset"}));
}

// Only a layer's registration call may register types: one registered from a static initializer (or any other
// place) fails at once. A layer whose registration failed is not installed, so installing it again fails again.
TEST_F(RuntimeTest, TypesAreRegisteredOnlyInsideALayersRegistrationCall) {
    class Stray : public SceneComponent {};
    EXPECT_THROW(ComponentTypes::Add<Stray>("RuntimeTests.Stray"), std::logic_error);
    EXPECT_THROW(AssetTypes::Add<DataAsset>("RuntimeTests.StrayAsset"), std::logic_error);
    EXPECT_FALSE(ComponentTypes::IsRegistered("RuntimeTests.Stray"));
    EXPECT_FALSE(Runtime::IsRegistering());

    static const RuntimeLayer broken{
        "RuntimeTests.Broken", [] {
            ComponentTypes::Add<Marker>("RuntimeTests.MarkerAgain");  // one class under two names
        }};
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(Runtime::Install(broken), std::invalid_argument) << attempt;
        EXPECT_FALSE(Runtime::IsInstalled("RuntimeTests.Broken")) << attempt;
        EXPECT_FALSE(Runtime::IsRegistering()) << attempt;
    }
}

TEST_F(RuntimeTest, TwoDifferentLayersCannotShareAName) {
    static const RuntimeLayer impostor{"RuntimeTests.Lower"};
    EXPECT_THROW(Runtime::Install(impostor), std::invalid_argument);
    static const RuntimeLayer unnamed{""};
    EXPECT_THROW(Runtime::Install(unnamed), std::invalid_argument);
    EXPECT_FALSE(Runtime::IsInstalled(""));
}

// Once the first scene of a run is built and before its components start, bottom up; the next scene of the same
// run does not repeat it, the first scene after a reset does.
TEST_F(RuntimeTest, AfterTheFirstSceneStepsRunOncePerRunBeforeAnythingStarts) {
    SceneManager::LoadNow("RuntimeTests.First");
    Step();
    EXPECT_EQ(trace,
              (std::vector<std::string>{"built", "lower after first scene", "upper after first scene", "started"}));

    trace.clear();
    SceneManager::LoadNow("RuntimeTests.First");
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"built", "started"}));

    Runtime::Reset();
    trace.clear();
    SceneManager::LoadNow("RuntimeTests.First");
    EXPECT_EQ(trace, (std::vector<std::string>{"built", "lower after first scene", "upper after first scene"}));
}

}  // namespace
