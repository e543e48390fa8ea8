#include "Engine/Platform/SDL/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "Engine/Input.h"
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
        ASSERT_TRUE(window) << error;
    }
    void TearDown() override {
        window.reset();
        GameTest::TearDown();
    }

    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        Push(e);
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
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 10);
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_BUTTON_RIGHT);  // only the left button is the finger
    ASSERT_TRUE(window->PollEvents());
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{100, 949}));
    // The right button is held apart from the finger (the recording hand's tap picture reads it).
    EXPECT_TRUE(Input::MouseButtonHeld(MouseButton::Right));

    Mouse(SDL_MOUSEMOTION, 120, 959);
    Mouse(SDL_MOUSEBUTTONUP, 120, 959);
    Mouse(SDL_MOUSEBUTTONUP, 120, 959, SDL_BUTTON_RIGHT);
    ASSERT_TRUE(window->PollEvents());
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerWentUp());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{120, 0}));
    EXPECT_FALSE(Input::MouseButtonHeld(MouseButton::Right));
}

TEST_F(WindowTest, EscapeIsTheBackKeyAndClosingEndsTheRun) {
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    ASSERT_TRUE(window->PollEvents());
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyWentDown(KeyCode::Escape));
    Key(SDL_KEYUP, SDLK_ESCAPE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(window->PollEvents());
    EXPECT_TRUE(window->CloseRequested());
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyWentUp(KeyCode::Escape));
}

}  // namespace
