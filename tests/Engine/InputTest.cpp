/*
 * Feeds pointer, key and mouse button events to Input between frames and checks what the game can
 * read once Step has run the next frame. The table tests replay rows of events and compare the
 * state after each frame with the row's expected values. The rule under test is that a press and
 * its release show up in separate frames even when both arrive before the same one, so later
 * events have to wait. Single tests then cover the phases within a frame, Runtime::Reset, and how
 * mouse buttons relate to the pointer.
 */
#include "Engine/Input.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/SceneObject.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

enum class Feed { Down, Up, Move };

struct Fed {
    Feed kind;
    Vector2 at;
};

// What the game can read of the pointer in one frame.
struct PointerFrame {
    std::vector<Fed> before;  // fed in before this frame runs
    // In the tables a frame with wentDown set also has held set, and a frame with wentUp set has
    // held cleared, because a press and a release never share a frame.
    bool held, wentDown, wentUp;
    Vector2 position;
    int touches;
    TouchPhase phase = TouchPhase::Began;  // of touch 0, when there is one

    std::string Describe() const {
        return "held " + std::to_string(held) + " down " + std::to_string(wentDown) + " up " + std::to_string(wentUp) +
               " at " + Math::ToString(position) + " touches " + std::to_string(touches);
    }
};

// Puts the observed values through the same formatting as the expected frame, so one string
// comparison covers them all and a failure prints both states in full. The touch phase is not part
// of the string and is compared separately.
std::string Describe(bool held, bool down, bool up, Vector2 position, int touches) {
    return PointerFrame{{}, held, down, up, position, touches}.Describe();
}

struct PointerCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::vector<PointerFrame> frames;
};

// Three different points, so the position expected in a frame tells which event the pointer last
// followed.
const Vector2 A{100, 200}, B{300, 400}, C{50, 60};

}  // namespace

class PointerFrames : public EngineTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerFrames, DeliverEveryEdgeForExactlyOneFrame) {
    int index = 0;
    for (const PointerFrame& f : GetParam().frames) {
        for (const Fed& e : f.before) {
            if (e.kind == Feed::Down) Input::PointerDown(e.at);
            if (e.kind == Feed::Up) Input::PointerUp(e.at);
            if (e.kind == Feed::Move) Input::PointerMove(e.at);
        }
        Step();
        SCOPED_TRACE("frame " + std::to_string(++index));
        EXPECT_EQ(Describe(Input::PointerHeld(), Input::PointerWentDown(), Input::PointerWentUp(),
                           Input::PointerPosition(), Input::TouchCount()),
                  f.Describe());
        // A wrong touch count has already failed in the comparison above. The phase in a row
        // without a touch is only the default, so it must not be compared.
        if (Input::TouchCount() > 0 && f.touches > 0) {
            const Touch t = Input::GetTouch(0);
            EXPECT_EQ(t.FingerId, 0);
            EXPECT_EQ(t.Position, f.position);
            EXPECT_EQ(t.Phase, f.phase);
        }
    }
}

// Traces of the waiting rule: in two_taps_in_one_frame four events fed at once take four frames,
// Began and Ended at A, then Began and Ended at B. A move after a press joins the press frame, so
// the touch begins at B, but a move after a release waits one frame: the touch ends at A and the
// pointer reaches C next. A move to the place already held counts as Stationary. A second press
// while held is dropped along with its position, and a release without a press changes nothing,
// not even the position.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerFrames,
    ::testing::Values(
        PointerCase{"quick_tap_in_one_frame",
                    {{{{Feed::Down, A}, {Feed::Up, A}}, true, true, false, A, 1, TouchPhase::Began},
                     {{}, false, false, true, A, 1, TouchPhase::Ended},
                     {{}, false, false, false, A, 0}}},
        PointerCase{"press_hold_drag_release",
                    {{{{Feed::Down, A}}, true, true, false, A, 1, TouchPhase::Began},
                     {{}, true, false, false, A, 1, TouchPhase::Stationary},
                     {{{Feed::Move, B}}, true, false, false, B, 1, TouchPhase::Moved},
                     {{{Feed::Move, B}}, true, false, false, B, 1, TouchPhase::Stationary},
                     {{{Feed::Up, C}}, false, false, true, C, 1, TouchPhase::Ended},
                     {{}, false, false, false, C, 0}}},
        PointerCase{"two_taps_in_one_frame",
                    {{{{Feed::Down, A}, {Feed::Up, A}, {Feed::Down, B}, {Feed::Up, B}},
                      true,
                      true,
                      false,
                      A,
                      1,
                      TouchPhase::Began},
                     {{}, false, false, true, A, 1, TouchPhase::Ended},
                     {{}, true, true, false, B, 1, TouchPhase::Began},
                     {{}, false, false, true, B, 1, TouchPhase::Ended},
                     {{}, false, false, false, B, 0}}},
        PointerCase{"release_then_move_in_one_frame",
                    {{{{Feed::Down, A}}, true, true, false, A, 1, TouchPhase::Began},
                     {{{Feed::Up, A}, {Feed::Move, C}}, false, false, true, A, 1, TouchPhase::Ended},
                     {{}, false, false, false, C, 0}}},
        PointerCase{
            "move_before_and_after_press",
            {{{{Feed::Move, C}}, false, false, false, C, 0},
             {{{Feed::Move, A}, {Feed::Down, A}, {Feed::Move, B}}, true, true, false, B, 1, TouchPhase::Began}}},
        PointerCase{"release_without_press",
                    {{{{Feed::Up, A}}, false, false, false, {0, 0}, 0}, {{}, false, false, false, {0, 0}, 0}}},
        PointerCase{"second_press_while_held",
                    {{{{Feed::Down, A}}, true, true, false, A, 1, TouchPhase::Began},
                     {{{Feed::Down, B}}, true, false, false, A, 1, TouchPhase::Stationary},
                     {{{Feed::Up, B}}, false, false, true, B, 1, TouchPhase::Ended}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeyFrame {
    std::vector<std::pair<KeyCode, bool>> before;  // key, pressed
    // Escape is checked for its held state and both edges, Space only for being held, which is
    // enough to show that the two keys are tracked apart.
    bool escapeHeld, escapeDown, escapeUp;
    bool spaceHeld;
};

struct KeyCase {
    const char* name;
    std::vector<KeyFrame> frames;
};

class KeyFrames : public EngineTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyFrames, DeliverEveryEdgeForExactlyOneFrame) {
    int index = 0;
    for (const KeyFrame& f : GetParam().frames) {
        for (auto [key, pressed] : f.before) pressed ? Input::KeyDown(key) : Input::KeyUp(key);
        Step();
        SCOPED_TRACE("frame " + std::to_string(++index));
        EXPECT_EQ(Input::KeyHeld(KeyCode::Escape), f.escapeHeld);
        EXPECT_EQ(Input::KeyWentDown(KeyCode::Escape), f.escapeDown);
        EXPECT_EQ(Input::KeyWentUp(KeyCode::Escape), f.escapeUp);
        EXPECT_EQ(Input::KeyHeld(KeyCode::Space), f.spaceHeld);
        // No case feeds Return, so a press reported here would have leaked over from another key.
        EXPECT_FALSE(Input::KeyWentDown(KeyCode::Return));
    }
}

// A repeated press of a held key gives no second down edge, and a release without a press gives no
// up edge. Presses of different keys do not wait for each other: Space and Escape, fed together,
// are both held in the first frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyFrames,
    ::testing::Values(KeyCase{"back_key_pressed_and_released_in_one_frame",
                              {{{{KeyCode::Escape, true}, {KeyCode::Escape, false}}, true, true, false, false},
                               {{}, false, false, true, false},
                               {{}, false, false, false, false}}},
                      KeyCase{"held_with_repeats",
                              {{{{KeyCode::Escape, true}}, true, true, false, false},
                               {{{KeyCode::Escape, true}}, true, false, false, false},
                               {{{KeyCode::Escape, false}}, false, false, true, false}}},
                      KeyCase{"two_keys_in_one_frame",
                              {{{{KeyCode::Space, true}, {KeyCode::Escape, true}}, true, true, false, true},
                               {{{KeyCode::Space, false}}, true, false, false, false}}},
                      KeyCase{"release_without_press", {{{{KeyCode::Escape, false}}, false, false, false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Records, per frame, whether the physics step and the frame update saw the press.
class EdgeWatcher : public SceneComponent {
public:
    // Grows across frames until the test clears it, so the test clears it before each further step
    // to see that frame alone.
    std::vector<std::string> seen;

protected:
    void OnPhysicsStep() override {
        if (Input::PointerWentDown()) seen.push_back("physics down");
    }
    void OnFrameUpdate() override {
        if (Input::PointerWentDown()) seen.push_back("update down");
        if (Input::PointerWentUp()) seen.push_back("update up");
        if (Input::KeyWentDown(KeyCode::Escape)) seen.push_back("update back");
    }
    void OnLateFrameUpdate() override {
        if (Input::PointerWentUp()) seen.push_back("late up");
    }
};

}  // namespace

TEST_F(EngineTest, InputIsSampledOnceAtTheStartOfTheFrame) {
    auto watcher = SceneObject::Create("watcher")->AddComponent<EdgeWatcher>();
    Step(2);  // started, and physics steps running
    Input::PointerDown(A);
    Input::PointerUp(A);
    Input::KeyDown(KeyCode::Escape);
    Step();
    // The exact list also fixes the order, physics before update, and requires one physics step in
    // this frame, as each step would add its own entry. The pointer's release is still waiting,
    // while the key press arrives beside the pointer press.
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"physics down", "update down", "update back"}));
    watcher->seen.clear();
    Step();
    // Escape has not been released, yet "update back" does not return: a held key gives its down
    // edge once.
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"update up", "late up"}));
    watcher->seen.clear();
    Step();
    EXPECT_TRUE(watcher->seen.empty());
}

TEST_F(EngineTest, ResetDropsHeldInputAndWaitingEvents) {
    Input::PointerDown(A);
    Input::KeyDown(KeyCode::Escape);
    Step();
    // Fed but not yet sampled when the reset comes, so both the held press and this waiting
    // release have to be dropped.
    Input::PointerUp(A);
    // Moved away from the value expected after the reset, so the last check shows that Reset
    // restores it.
    Input::SetMultiTouchEnabled(false);
    Runtime::Reset();
    Step();
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_FALSE(Input::PointerWentUp());
    EXPECT_FALSE(Input::KeyHeld(KeyCode::Escape));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::MultiTouchEnabled());
}

// The right button is a held state of its own: it moves no pointer, makes no touch and is no tap, and a press and
// release fed in one frame are delivered over two frames like every other edge. The left button is the pointer.
TEST_F(EngineTest, MouseButtonsBesideThePointer) {
    Input::PointerMove(A);
    Input::MouseButtonDown(MouseButton::Right);
    Input::MouseButtonUp(MouseButton::Right);
    Step();
    EXPECT_TRUE(Input::MouseButtonHeld(MouseButton::Right));
    EXPECT_TRUE(Input::MouseButtonWentDown(MouseButton::Right));
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_FALSE(Input::PointerWentDown());
    EXPECT_EQ(Input::TouchCount(), 0);
    Step();
    EXPECT_FALSE(Input::MouseButtonHeld(MouseButton::Right));
    EXPECT_TRUE(Input::MouseButtonWentUp(MouseButton::Right));

    // The left button is fed without a position, so the press lands where the pointer last was, at
    // A from the move at the start of the test.
    Input::MouseButtonDown(MouseButton::Left);
    Input::MouseButtonDown(MouseButton::Middle);
    Step();
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_EQ(Input::PointerPosition(), A);
    EXPECT_TRUE(Input::MouseButtonHeld(MouseButton::Left));
    EXPECT_TRUE(Input::MouseButtonHeld(MouseButton::Middle));
    EXPECT_FALSE(Input::MouseButtonHeld(MouseButton::Right));
    // Middle is still held here and is never released, so only the reset can clear it.
    Runtime::Reset();
    Step();
    EXPECT_FALSE(Input::MouseButtonHeld(MouseButton::Middle));
}
