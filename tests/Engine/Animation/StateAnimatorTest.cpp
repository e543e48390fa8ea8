/*
 * Drives a StateAnimator over a small object tree with controllers parsed from JSON text, and
 * checks the values that land on the objects. The base fixture builds the tree and loads a dialog
 * controller; the resting fixture swaps in a short clip, plays it out and records the pose it
 * leaves. Tests that need exact times call Update themselves, while the others run the frame loop
 * with Step, where one frame is 1/60 s. The last test needs no tree and only parses broken
 * controllers.
 */
#include "Engine/Animation/StateAnimator.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/ScreenImage.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

// A dialog that pops in and fades out, with a pulsing accent on a second layer.
const char* kDialog = R"({
  "parameters": [
    {"name": "Show", "type": "trigger"}, {"name": "Hide", "type": "trigger"},
    {"name": "Status", "type": "int"}, {"name": "Open", "type": "bool"}, {"name": "Level", "type": "float"}
  ],
  "clips": [
    {"name": "Hidden", "tracks": [
      {"component": "Engine.CanvasGroup", "property": "alpha", "keys": [[0, 0]]},
      {"component": "Engine.CanvasGroup", "property": "blocksPointer", "keys": [[0, 0]]},
      {"path": "Window/Badge", "property": "active", "keys": [[0, 0]]}
    ]},
    {"name": "In", "length": 0.25, "tracks": [
      {"component": "Engine.CanvasGroup", "property": "alpha", "keys": [[0, 0], [0.25, 1]]},
      {"component": "Engine.CanvasGroup", "property": "blocksPointer", "keys": [[0, 1]]},
      {"path": "Window", "property": "localScale", "interpolation": "smooth",
       "keys": [[0, 0.8, 0.8, 1], [0.25, 1, 1, 1]]},
      {"path": "Window", "component": "Engine.ScreenImage", "property": "color", "keys": [[0, 1, 1, 1, 0], [0.2, 0.5, 0.25, 1, 1]]},
      {"path": "Window/Badge", "property": "active", "keys": [[0, 1]]}
    ]},
    {"name": "Out", "length": 0.2, "tracks": [
      {"component": "Engine.CanvasGroup", "property": "alpha", "keys": [[0, 1], [0.2, 0]]},
      {"component": "Engine.CanvasGroup", "property": "blocksPointer", "keys": [[0, 0]]}
    ]},
    {"name": "Pulse", "length": 1, "loop": true, "tracks": [
      {"path": "Window", "property": "localPosition.x", "keys": [[0, 0], [0.5, 10], [1, 0]]}
    ]}
  ],
  "layers": [
    {"name": "Base", "default": "Hidden",
     "states": [
       {"name": "Hidden", "clip": "Hidden"},
       {"name": "Shown", "clip": "In", "transitions": [{"to": "Hiding", "conditions": [{"parameter": "Hide"}]}]},
       {"name": "Hiding", "clip": "Out", "transitions": [{"to": "Hidden", "exitTime": 1}]}
     ],
     "anyState": [{"to": "Shown", "conditions": [{"parameter": "Show"}]}]},
    {"name": "Accent", "default": "Idle",
     "states": [
       {"name": "Idle", "transitions": [
         {"to": "Pulse", "conditions": [{"parameter": "Status", "mode": "equals", "value": 1}]},
         {"to": "Pulse", "conditions": [{"parameter": "Open"}, {"parameter": "Level", "mode": "greater", "value": 0.5}]}
       ]},
       {"name": "Pulse", "clip": "Pulse", "transitions": [
         {"to": "Idle", "conditions": [{"parameter": "Status", "mode": "notEqual", "value": 1}, {"parameter": "Open", "mode": "false"}]}
       ]}
     ]}
  ]
})";

// Builds the tree that the clips address by path: the animator and the group sit on Dialog, the
// image on Window, and the badge below that. The object names must match the paths in the JSON,
// such as "Window/Badge".
class StateAnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dialog = SceneObject::Create("Dialog");
        group = dialog->AddComponent<CanvasGroup>();
        window = SceneObject::Create("Window", dialog);
        image = window->AddComponent<ScreenImage>();
        badge = SceneObject::Create("Badge", window);
        animator = dialog->AddComponent<StateAnimator>();
        animator->SetController(AnimationController::FromJsonText(kDialog, "Dialog"));
    }

    Ref<SceneObject> dialog, window, badge;
    Ref<CanvasGroup> group;
    Ref<ScreenImage> image;
    Ref<StateAnimator> animator;
};

// One run of calls and time steps, with the state expected afterwards on layer 0 (Base) and layer
// 1 (Accent).
struct StepCase {
    const char* Name;
    std::function<void(StateAnimator&)> Calls;
    std::vector<float> Updates;  // time steps after the calls
    const char* BaseState;
    const char* AccentState;
};

// Each case gets a new fixture, so the layers start in Hidden and Idle. A case calls Update(0)
// itself where one call has to take effect before the next is made.
const StepCase kSteps[] = {
    {"nothing set stays in the default states", [](StateAnimator&) {}, {0, 1}, "Hidden", "Idle"},
    {"a trigger moves at once on a zero update", [](StateAnimator& a) { a.SetTrigger("Show"); }, {0}, "Shown", "Idle"},
    {"a trigger by its id",
     [](StateAnimator& a) { a.SetTrigger(StateAnimator::NameToId("Show")); },
     {0},
     "Shown",
     "Idle"},
    {"a trigger reset before the update does nothing",
     [](StateAnimator& a) {
         // Both calls come before any update, so the layer never sees the trigger set.
         a.SetTrigger("Show");
         a.ResetTrigger("Show");
     },
     {0},
     "Hidden",
     "Idle"},
    {"a trigger the state does not listen to waits",
     [](StateAnimator& a) { a.SetTrigger("Hide"); },
     {0, 0.5f},
     "Hidden",
     "Idle"},
    {"hide plays out and comes back to hidden at its exit time",
     [](StateAnimator& a) {
         a.SetTrigger("Show");
         // Moves the layer to Shown first, since that is the only state with a transition on Hide.
         // The steps that follow then enter Hiding and stop at 0.19 s of its 0.2 s clip, just
         // short of exit time 1.
         a.Update(0);
         a.SetTrigger("Hide");
     },
     {0, 0.19f},
     "Hiding",
     "Idle"},
    {"after the exit time the state moves on",
     [](StateAnimator& a) {
         a.SetTrigger("Show");
         // Same start as the case above, but the steps add up to 0.21 s, past the 0.2 s clip, so
         // the transition at exit time 1 is taken.
         a.Update(0);
         a.SetTrigger("Hide");
     },
     {0, 0.19f, 0.02f},
     "Hidden",
     "Idle"},
    {"an int equal to the threshold", [](StateAnimator& a) { a.SetInteger("Status", 1); }, {0}, "Hidden", "Pulse"},
    {"an int not equal to it", [](StateAnimator& a) { a.SetInteger("Status", 2); }, {0}, "Hidden", "Idle"},
    {"a bool and a float together",
     [](StateAnimator& a) {
         // Status is left alone, so only Idle's second way to Pulse can match: Open must be true
         // and Level above 0.5, and 0.75 is.
         a.SetBool("Open", true);
         a.SetFloat("Level", 0.75f);
     },
     {0},
     "Hidden",
     "Pulse"},
    {"a float at the threshold is not greater",
     [](StateAnimator& a) {
         a.SetBool("Open", true);
         // The same way as above with Level exactly at 0.5: "greater" is strict, so the layer
         // stays in Idle.
         a.SetFloat("Level", 0.5f);
     },
     {0},
     "Hidden",
     "Idle"},
    {"leaving needs every condition",
     [](StateAnimator& a) {
         // Enters Pulse through Status 1. Leaving needs Status to differ from 1 and Open to be
         // false; with Status back at 0 and Open never set, both hold.
         a.SetInteger("Status", 1);
         a.Update(0);
         a.SetInteger("Status", 0);
     },
     {0},
     "Hidden",
     "Idle"},
    {"one unmet condition keeps the state",
     [](StateAnimator& a) {
         a.SetInteger("Status", 1);
         // With Open true, changing Status back to 0 meets just one of the two conditions for
         // leaving Pulse.
         a.SetBool("Open", true);
         a.Update(0);
         a.SetInteger("Status", 0);
     },
     {0},
     "Hidden",
     "Pulse"},
};

class AnimatorSteps : public StateAnimatorTest, public ::testing::WithParamInterface<StepCase> {};

// The steps run after all the calls, one Update each, and only the final states are compared.
TEST_P(AnimatorSteps, ParametersMoveTheLayersToTheirStates) {
    GetParam().Calls(*animator);
    for (float dt : GetParam().Updates) animator->Update(dt);
    EXPECT_EQ(animator->CurrentState(0).Name, GetParam().BaseState);
    EXPECT_EQ(animator->CurrentState(1).Name, GetParam().AccentState);
}

// GoogleTest takes only letters, digits and underscores in a case name, and the names must differ.
// "a trigger by its id" becomes "a_trigger_by_its_id".
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorSteps, ::testing::ValuesIn(kSteps), [](const auto& info) {
    std::string n = info.param.Name;
    // The cast to unsigned char matters because std::isalnum is undefined for negative values,
    // which a plain char can hold.
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// Follows one pass from Hidden into Shown: the first pose, the middle of the clip and the time
// past its end.
TEST_F(StateAnimatorTest, AClipShowsItsStartAtOnceAndReachesItsEndValues) {
    animator->Update(0);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->BlocksPointer());
    EXPECT_FALSE(badge->ActiveSelf());

    animator->SetTrigger("Show");
    animator->Update(0);
    // Taking the transition uses the trigger up; if it stayed set, the any-state transition could
    // fire again.
    EXPECT_FALSE(animator->IsTriggerSet("Show"));
    // The alpha track starts from 0 at time 0, while the pointer flag and the badge are already on
    // at that same moment.
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_TRUE(group->BlocksPointer());
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_EQ(window->LocalScale(), Vector3(0.8f, 0.8f, 1));

    // Half of the 0.25 s clip. Alpha is halfway from 0 to 1, and the scale is halfway from 0.8 to
    // 1, which gives 0.9.
    animator->Update(0.125f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(window->LocalScale().x, 0.9f);  // smooth keys meet halfway at the middle

    // Frames of uneven length overshoot the end: the end values hold exactly.
    animator->Update(0.07f);
    // The steps now add up to 0.125 + 0.07 + 0.07 = 0.265 s, 0.015 s past the end.
    animator->Update(0.07f);
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_EQ(window->LocalScale(), Vector3(1, 1, 1));
    // The last colour key is at 0.2 s, before the clip ends, and its value holds from there on.
    EXPECT_EQ(image->GetColor(), Color(0.5f, 0.25f, 1, 1));
    AnimatorStateInfo info = animator->CurrentState();
    EXPECT_FLOAT_EQ(info.Length, 0.25f);
    // The time of a clip that does not loop keeps counting: 0.265 / 0.25 is 1.06, although the
    // pose stopped at the last keys.
    EXPECT_GT(info.NormalizedTime, 1.0f);
}

// Play takes its start as a fraction of the clip: 0.5 of In is 0.125 s, where alpha is 0.5.
TEST_F(StateAnimatorTest, PlayJumpsToANormalizedTimeAndALoopWraps) {
    animator->Play("Shown", 0, 0.5f);
    EXPECT_EQ(group->Alpha(), 1);  // the pose waits for the next update
    animator->Update(0);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);

    // The second layer's loop, 2.25 rounds in, sits a quarter into its clip (the status keeps it there).
    animator->SetInteger("Status", 1);
    // Without Status 1, Pulse's conditions for leaving would both hold and the update would take
    // the layer to Idle. The wrapped time is 0.25 s of a 1 s clip, halfway between the keys 0 and
    // 10, hence x = 5.
    animator->Play("Pulse", 1, 2.25f);
    animator->Update(0);
    EXPECT_FLOAT_EQ(window->LocalPosition().x, 5);
    // The reported time keeps its whole rounds; only the sampling of the clip wraps.
    EXPECT_FLOAT_EQ(animator->CurrentState(1).NormalizedTime, 2.25f);
    EXPECT_TRUE(animator->CurrentState(1).bLoop);
    EXPECT_TRUE(animator->IsInState("Pulse", 1));
}

// Uses its own controller, in which the way from A to B has a duration of 0.4 s. No default state
// is named, and the layer starts in A, the first one listed.
TEST_F(StateAnimatorTest, ACrossFadeBlendsBothStatesUntilItEnds) {
    auto controller = AnimationController::FromJsonText(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "clips": [
        {"name": "A", "tracks": [{"property": "localPosition.y", "keys": [[0, 0]]},
                                 {"path": "Window/Badge", "property": "active", "keys": [[0, 0]]}]},
        {"name": "B", "tracks": [{"property": "localPosition.y", "keys": [[0, 10]]},
                                 {"path": "Window/Badge", "property": "active", "keys": [[0, 1]]}]}
      ],
      "layers": [{"states": [
        {"name": "A", "clip": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}], "duration": 0.4}]},
        {"name": "B", "clip": "B"}
      ]}]
    })");
    animator->SetController(controller);
    animator->Update(0);
    animator->SetTrigger("Go");
    animator->Update(0);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->NextState().Name, "B");
    animator->Update(0.1f);
    // 0.1 s of the 0.4 s fade gives B a weight of 0.25, so y is a quarter of the way from 0 to 10.
    EXPECT_FLOAT_EQ(dialog->LocalPosition().y, 2.5f);
    // A flag takes the target's value as the fade begins.
    EXPECT_TRUE(badge->ActiveSelf());
    // Brings the fade to its full 0.4 s: B becomes the current state and its value applies
    // undiluted.
    animator->Update(0.3f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->CurrentState().Name, "B");
    EXPECT_FLOAT_EQ(dialog->LocalPosition().y, 10);
}

// Here the frame loop calls the animator, so the time scale has its effect.
TEST_F(StateAnimatorTest, TheFrameLoopAdvancesItInScaledOrUnscaledTime) {
    animator->SetTrigger("Show");
    Step();
    EXPECT_TRUE(animator->IsInState("Shown"));
    Time::SetTimeScale(0);
    // Half a second of frames, twice the length of the clip, so only a stopped clock can leave
    // alpha at 0.
    Step(30);
    EXPECT_EQ(group->Alpha(), 0);  // a paused game holds the pose
    animator->SetUseUnscaledTime(true);
    Step(30);
    EXPECT_EQ(group->Alpha(), 1);
}

// The log keeps calls in the order they were made, explicit Update calls among them.
TEST_F(StateAnimatorTest, EveryCallIsKeptInTheLog) {
    animator->SetTrigger("Show");
    animator->SetBool("Open", true);
    animator->SetInteger("Status", 3);
    animator->Play("Hidden");
    animator->Update(0);
    // Set by id, yet the checks below find it under its name.
    animator->SetTrigger(StateAnimator::NameToId("Hide"));

    EXPECT_TRUE(animator->WasTriggerSet("Hide"));
    EXPECT_FALSE(animator->WasTriggerSet("Close"));
    EXPECT_EQ(animator->TriggersSet(), (std::vector<std::string>{"Show", "Hide"}));
    const auto& calls = animator->Calls();
    // An assertion that ends the test here, because the lines below index into the list and would
    // run past a shorter one.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[1].Kind, AnimatorCallKind::SetBool);
    EXPECT_EQ(calls[2].Value, 3);
    EXPECT_EQ(calls[3].Kind, AnimatorCallKind::Play);
    EXPECT_EQ(calls[3].Name, "Hidden");
    EXPECT_EQ(calls[4].Kind, AnimatorCallKind::Update);
}

// Three kinds of bad call: a parameter that does not exist, one of another type and a state that
// does not exist. None throws; each leaves a warning in the log.
TEST_F(StateAnimatorTest, CallsWithUnknownNamesWarnAndChangeNothing) {
    animator->SetTrigger("Close");
    animator->SetBool("Show", true);
    animator->Play("Nowhere");
    animator->Update(0);
    // Show, set as a bool, did not fire as a trigger either, or the layer would be in Shown.
    EXPECT_EQ(animator->CurrentState().Name, "Hidden");
    EXPECT_TRUE(log.Contains("there is no parameter Close"));
    EXPECT_TRUE(log.Contains("the parameter Show is a trigger, not a bool"));
    EXPECT_TRUE(log.Contains("there is no state Nowhere on layer 0"));
    // Still recorded: a test can see the game asked for it.
    EXPECT_TRUE(animator->WasTriggerSet("Close"));
}

// A game component with a float its animations drive.
class BlurCard : public SceneComponent {
public:
    float BlurScale = 0;
};

TEST_F(StateAnimatorTest, FloatFieldsOfGameComponentsAreDrivenThroughTheirBinding) {
    // Ties a component name and a property name, the ones the clip's track below uses, to a getter
    // and a setter for the field.
    AnimatedProperty::Register<BlurCard>(
        "Test.BlurCard", "BlurScale", [](BlurCard& c) { return c.BlurScale; },
        [](BlurCard& c, float v) { c.BlurScale = v; });
    auto card = dialog->AddComponent<BlurCard>();
    animator->SetController(AnimationController::FromJsonText(R"({
      "clips": [{"name": "Blur", "tracks": [
        {"component": "Test.BlurCard", "property": "BlurScale", "keys": [[0, 0], [1, 4]]},
        {"component": "Test.BlurCard", "property": "enabled", "keys": [[0, 1], [0.5, 0]]},
        {"path": "Missing", "property": "localScale.x", "keys": [[0, 2]]}
      ]}],
      "layers": [{"states": [{"name": "Blur", "clip": "Blur"}]}]
    })"));
    // A quarter of the way from 0 to 4 is 1. The enabled track has a key at 0.5 s and switches
    // there without blending, so the card is still on.
    animator->Update(0.25f);
    EXPECT_FLOAT_EQ(card->BlurScale, 1);
    EXPECT_TRUE(card->Enabled());
    // 0.75 s in total: the float reaches 3, and the switch at 0.5 s has passed.
    animator->Update(0.5f);
    EXPECT_FLOAT_EQ(card->BlurScale, 3);
    EXPECT_FALSE(card->Enabled());
    // A track whose target is absent is reported by clip, property and path, while the other
    // tracks of the clip still play.
    EXPECT_TRUE(log.Contains("the clip Blur drives localScale.x on \"Missing\", which is not there"));
}

// A pose that holds once played: the dialog at half alpha, its window turned and grown, the badge on.
const char* kHold = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Stage", "type": "int"}],
  "clips": [
    {"name": "Hold", "length": 0.1, "tracks": [
      {"component": "Engine.CanvasGroup", "property": "alpha", "keys": [[0, 0], [0.1, 0.5]]},
      {"path": "Window", "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [0.1, 20, 30, 10]]},
      {"path": "Window", "property": "localScale", "keys": [[0, 1, 1, 1], [0.1, 2, 2, 2]]},
      {"path": "Window", "component": "Engine.ScreenImage", "property": "color.a", "keys": [[0, 0.25]]},
      {"path": "Window/Badge", "property": "active", "keys": [[0, 1]]}
    ]},
    {"name": "Away", "tracks": [{"component": "Engine.CanvasGroup", "property": "alpha", "keys": [[0, 1]]}]}
  ],
  "layers": [{"default": "Hold", "states": [
    {"name": "Hold", "clip": "Hold", "transitions": [
      {"to": "Away", "conditions": [{"parameter": "Go"}]},
      {"to": "Away", "conditions": [{"parameter": "Stage", "mode": "equals", "value": 2}]}
    ]},
    {"name": "Away", "clip": "Away"}
  ]}]
})";

// Compares component by component with no tolerance. A quaternion and its negative stand for the
// same turn but count as different here.
bool SameBits(const Quaternion& a, const Quaternion& b) { return a.w == b.w && a.x == b.x && a.y == b.y && a.z == b.z; }

// Everything the hold pose drives.
struct HeldPose {
    float Alpha;
    Quaternion Rotation;
    Vector3 Scale;
    float ImageAlpha;
    bool bBadge;
};

// Plain values must match exactly. The rotation is compared through the absolute dot product,
// which is 1 for equal turns and treats a quaternion and its negative as the same.
void ExpectHeld(const HeldPose& now, const HeldPose& held) {
    EXPECT_EQ(now.Alpha, held.Alpha);
    EXPECT_EQ(now.Scale, held.Scale);
    EXPECT_EQ(now.ImageAlpha, held.ImageAlpha);
    EXPECT_EQ(now.bBadge, held.bBadge);
    // A rotation written over is rebuilt from its own angles, one axis at a time, as the held angles always were:
    // the same turn, to the last few bits.
    EXPECT_GT(std::abs(glm::dot(now.Rotation, held.Rotation)), 1 - 1e-6f);
}

// Starts each test from an animator whose clip has ended, with the resulting pose kept in held as
// the reference.
class RestingAnimatorTest : public StateAnimatorTest {
protected:
    void SetUp() override {
        StateAnimatorTest::SetUp();
        animator->SetController(AnimationController::FromJsonText(kHold, "Hold"));
        // Twelve frames are 0.2 s, twice the 0.1 s length of Hold.
        Step(12);  // played out: at rest
        held = Pose();
    }
    HeldPose Pose() const {
        // Found by name, not through the fixture's field, so a badge made anew is read as well;
        // without one the flag reads false.
        auto b = window->Find("Badge");
        return {group->Alpha(), window->LocalRotation(), window->LocalScale(), image->GetColor().a,
                b && b->ActiveSelf()};
    }
    HeldPose held{};
};

// Compares alpha, scale and rotation with a second tree whose looping clip has constant keys equal
// to the end values of Hold.
TEST_F(RestingAnimatorTest, AHeldPoseIsExactlyWhatSettingItEveryFrameShows) {
    // The same end values on a loop never rest, so they are set on every frame: the two must never part.
    auto twin = SceneObject::Create("Twin");
    auto twinGroup = twin->AddComponent<CanvasGroup>();
    auto twinWindow = SceneObject::Create("Window", twin);
    auto looping = twin->AddComponent<StateAnimator>();
    looping->SetController(AnimationController::FromJsonText(R"({
      "clips": [{"name": "Loop", "length": 1, "loop": true, "tracks": [
        {"component": "Engine.CanvasGroup", "property": "alpha", "keys": [[0, 0.5]]},
        {"path": "Window", "property": "localEulerAngles", "keys": [[0, 20, 30, 10]]},
        {"path": "Window", "property": "localScale", "keys": [[0, 2, 2, 2]]}
      ]}],
      "layers": [{"states": [{"name": "Loop", "clip": "Loop"}]}]
    })"));
    // Both windows start from the same rotation, because rebuilding a rotation from its angles can
    // change the last bits and the comparison below allows no difference.
    twinWindow->SetLocalRotation(window->LocalRotation());
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        SCOPED_TRACE(frame);
        // Assertions stop at the first frame where the two part, and the trace names that frame.
        ASSERT_EQ(twinGroup->Alpha(), group->Alpha());
        ASSERT_EQ(twinWindow->LocalScale(), window->LocalScale());
        ASSERT_TRUE(SameBits(twinWindow->LocalRotation(), window->LocalRotation()));
    }
    // Besides agreeing with the twin, the rotation has not drifted from the one recorded at rest.
    EXPECT_TRUE(SameBits(window->LocalRotation(), held.Rotation));
}

// The cases share one fixture and run in turn, so each must find the pose restored by the one
// before it.
TEST_F(RestingAnimatorTest, WhatOthersWriteOverAHeldPoseIsPutBackOnTheNextFrame) {
    struct Case {
        const char* Name;
        std::function<void()> Write;
    };
    const Case cases[] = {
        {"a component value", [this] { group->SetAlpha(1); }},
        {"one axis of the rotation",
         [this] {
             window->SetLocalEulerAngles({0, 0, 45});
         }},
        {"the rotation a hair off",
         [this] {
             // The change is tiny on purpose: a check of the held pose with a coarse tolerance
             // would overlook it.
             window->SetLocalRotation(window->LocalRotation() * Math::AngleAxis(0.01f, {0, 0, 1}));
         }},
        {"the scale",
         [this] {
             window->SetLocalScale({1, 1, 1});
         }},
        {"one colour channel",
         [this] {
             // Only the alpha channel is driven by the clip, so only alpha is expected to return,
             // to 0.25.
             image->SetColor({1, 1, 1, 1});
         }},
        {"a flag", [this] { badge->SetActive(false); }},
        {"while the animator was off",
         [this] {
             // The write happens while the animator is disabled, after a frame has passed that
             // way; the pose must be back on the first frame after it is enabled.
             animator->SetEnabled(false);
             Step();
             group->SetAlpha(0.9f);
             animator->SetEnabled(true);
         }},
        {"while its object was off",
         [this] {
             // The same with the whole dialog inactive, and the write made before the idle frame
             // instead of after it.
             dialog->SetActive(false);
             window->SetLocalScale({3, 3, 3});
             Step();
             dialog->SetActive(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Write();
        const HeldPose written = Pose();
        // Makes sure the write really changed something; otherwise a case would succeed without
        // putting the animator to work.
        EXPECT_FALSE(written.Alpha == held.Alpha && SameBits(written.Rotation, held.Rotation) &&
                     written.Scale == held.Scale && written.ImageAlpha == held.ImageAlpha &&
                     written.bBadge == held.bBadge);
        Step();
        ExpectHeld(Pose(), held);
        Step(3);
        // Taken anew because the restored rotation may differ from the old one in its last bits.
        // Against the old pose, the next case's exact check above could be met by that rounding
        // alone.
        held = Pose();
    }
}

struct WakeCase {
    const char* Name;
    std::function<void(StateAnimator&)> Call;
    float Alpha;  // after the next frame
};

// All cases start at rest with alpha 0.5. Away sets alpha to 1. Starting Hold again gives one
// frame of a rise from 0 to 0.5 in 0.1 s: 0.5 * (1/60) / 0.1 = 0.5 / 6, about 0.083.
const WakeCase kWakes[] = {
    {"a trigger", [](StateAnimator& a) { a.SetTrigger("Go"); }, 1},
    {"play a state", [](StateAnimator& a) { a.Play("Away"); }, 1},
    {"a value that opens a way out", [](StateAnimator& a) { a.SetInteger("Stage", 2); }, 1},
    {"a value that opens none", [](StateAnimator& a) { a.SetInteger("Stage", 1); }, 0.5f},
    {"play its own state from the start", [](StateAnimator& a) { a.Play("Hold", 0, 0); }, 0.5f / 6},
    {"a new controller",
     [](StateAnimator& a) {
         // The new clip has a single key, so its value of 0.2 shows from the first frame on.
         a.SetController(AnimationController::FromJsonText(R"({
           "clips": [{"name": "C", "tracks": [{"component": "Engine.CanvasGroup", "property": "alpha", "keys": [[0, 0.2]]}]}],
           "layers": [{"states": [{"name": "C", "clip": "C"}]}]
         })"));
     },
     0.2f},
    {"the same controller again", [](StateAnimator& a) { a.SetController(a.Controller()); }, 0.5f / 6},
};

class WakingCalls : public RestingAnimatorTest, public ::testing::WithParamInterface<WakeCase> {};

// One call and one frame: an animator that went on resting would leave alpha at 0.5. That is also
// the right answer where Stage is 1, since no transition asks for that value.
TEST_P(WakingCalls, WakeARestingAnimator) {
    GetParam().Call(*animator);
    Step();
    EXPECT_NEAR(group->Alpha(), GetParam().Alpha, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, WakingCalls, ::testing::ValuesIn(kWakes), [](const auto& info) {
    std::string n = info.param.Name;
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// A binding to the destroyed badge must not be kept: the new object with the same path has to be
// found and driven.
TEST_F(RestingAnimatorTest, ATargetDestroyedAndMadeAgainIsBoundAgain) {
    badge->Destroy();
    // One frame runs with no badge in the tree, so the animator also has to cope with the gap.
    Step();
    auto again = SceneObject::Create("Badge", window);
    // Off to begin with, so that finding it on shows the animator wrote to it.
    again->SetActive(false);
    Step();
    EXPECT_TRUE(again->ActiveSelf());
    // The new one is held as the old one was.
    again->SetActive(false);
    Step();
    EXPECT_TRUE(again->ActiveSelf());
}

// A controller that breaks a rule is refused as a whole, with an exception, while it is being
// parsed. This differs from bad calls on a running animator, which only warn.
TEST(AnimationControllerFile, BrokenControllersSayWhatIsWrong) {
    struct Case {
        const char* Json;
        const char* Message;
    };
    // Message is a fragment of the expected text, so wording around it may change without touching
    // the table.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"layers": []})", "a controller needs at least one layer"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Nope"}]}]})",
         "state \"A\" plays the clip \"Nope\", which does not exist"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]}]})",
         "there is no state \"B\""},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "X"}]}]}]}]})",
         "there is no parameter \"X\""},
        {R"({"parameters": [{"name": "S", "type": "float"}],
             "layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "S", "mode": "equals"}]}]}]}]})",
         "\"S\" cannot be compared with the mode \"equals\""},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})",
         "a transition without conditions needs an exit time"},
        {R"({"parameters": [{"name": "S", "type": "string"}], "layers": [{"states": [{"name": "A"}]}]})",
         "unknown parameter type \"string\""},
        {R"({"clips": [{"name": "C", "tracks": [{"property": "localScale", "keys": [[0, 1, 1]]}]}],
             "layers": [{"states": [{"name": "A"}]}]})",
         "each key of \"localScale\" needs a time and 3 value(s)"},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "the state \"A\" is named twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Json);
        try {
            AnimationController::FromJsonText(c.Json, "Broken");
            // Reached only when parsing did not throw.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
            // The name passed to FromJsonText must appear too, so that the message tells which
            // controller is at fault.
            EXPECT_NE(std::string(e.what()).find("Broken"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
