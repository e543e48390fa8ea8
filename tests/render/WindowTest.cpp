/*
 * Feeds synthetic desktop events to a hidden window and checks what the engine's static Screen and
 * Input report. Each input step follows one path: DesktopEvents queues an event, the window's
 * PollEvents takes it in, and Input::BeginFrame turns it into the state for that frame, so the
 * checks come after both calls. Screen and Input are global, while the window is opened anew for
 * each test.
 */
#include "Engine/Platform/SDL/Window.h"

#include <gtest/gtest.h>

#include "Engine/Input.h"
#include "Engine/Platform/SDL/DesktopEvents.h"
#include "Engine/Screen.h"
#include "GLTestContext.h"
#include "_Game/Support/GameTest.h"

using namespace Engine;

namespace {

class WindowTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        REQUIRE_GL();  // keeps the shared context (and the GL driver) for the rest of the run
        WindowOptions options;
        options.Title = "window test";
        options.bHidden = true;
        std::string error;
        window = Window::Open(options, error);
        // A fatal failure here makes gtest skip the test body, so the tests can use window without
        // a null check.
        ASSERT_TRUE(window) << error;
    }
    void TearDown() override {
        // The window goes before the base fixture tears down what was set up ahead of it.
        window.reset();
        GameTest::TearDown();
    }

    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, OpensPortraitAndGivesTheScreenItsSize) {
    EXPECT_EQ(window->DrawableWidth(), 540);
    EXPECT_EQ(window->DrawableHeight(), 960);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 540, 960}));
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
}

TEST_F(WindowTest, TheMouseIsTheFingerWithScreenPixelsFromTheBottom) {
    ASSERT_TRUE(DesktopEvents::MouseButton(DesktopEvents::Button::Left, true, 100, 10)) << DesktopEvents::LastError();
    // Only the left button is the finger.
    ASSERT_TRUE(DesktopEvents::MouseButton(DesktopEvents::Button::Right, true, 300, 300));
    ASSERT_TRUE(window->PollEvents());
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_TRUE(Input::PointerHeld());
    // Events count y down from the top row, Input up from the bottom one: 960 - 1 - 10 = 949.
    EXPECT_EQ(Input::PointerPosition(), (Vector2{100, 949}));
    // The right button is held apart from the finger (the recording hand's tap picture reads it).
    EXPECT_TRUE(Input::MouseButtonHeld(MouseButton::Right));

    ASSERT_TRUE(DesktopEvents::MouseMove(120, 959));
    ASSERT_TRUE(DesktopEvents::MouseButton(DesktopEvents::Button::Left, false, 120, 959));
    ASSERT_TRUE(DesktopEvents::MouseButton(DesktopEvents::Button::Right, false, 120, 959));
    ASSERT_TRUE(window->PollEvents());
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerWentUp());
    EXPECT_FALSE(Input::PointerHeld());
    // The lowest row, 959, maps to 960 - 1 - 959 = 0.
    EXPECT_EQ(Input::PointerPosition(), (Vector2{120, 0}));
    EXPECT_FALSE(Input::MouseButtonHeld(MouseButton::Right));
}

TEST_F(WindowTest, EscapeIsTheBackKeyAndClosingEndsTheRun) {
    ASSERT_TRUE(DesktopEvents::Key("Escape", true)) << DesktopEvents::LastError();
    ASSERT_TRUE(window->PollEvents());
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyWentDown(KeyCode::Escape));
    ASSERT_TRUE(DesktopEvents::Key("Escape", false));
    EXPECT_FALSE(DesktopEvents::Key("Escapee", true));
    EXPECT_EQ(DesktopEvents::LastError(), "there is no key \"Escapee\"");
    ASSERT_TRUE(DesktopEvents::Quit());
    // PollEvents returns false on a quit, yet the Escape release queued before it must still reach
    // Input, as the KeyWentUp check shows.
    EXPECT_FALSE(window->PollEvents());
    EXPECT_TRUE(window->CloseRequested());
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyWentUp(KeyCode::Escape));
}

}  // namespace
