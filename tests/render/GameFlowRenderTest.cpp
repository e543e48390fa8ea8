// The game drawn the way the window draws it, at each step a player meets in the real flow: the start-up scene,
// the curtain, the tutorial, a level in play with its header, and each dialog as the flow opens it. Each picture
// is kept in a temporary folder, or in SHELFPACK_SCREENS_DIR when set (docs/screens holds the shipped look), and
// checked for what must be on it.

#include <string>

#include <gtest/gtest.h>

#include "Engine/SceneManager.h"
#include "Engine/Screen.h"
#include "GLTestContext.h"
#include "GameSupport/GameFlow.h"
#include "_Game/Scenes/Startup/Scripts/Startup.h"
#include "_Game/UI/Scripts/UIResult.h"
#include "_Game/UI/Scripts/UISetting.h"
#include "_Game/UI/Scripts/UIStockFull.h"

using namespace Engine;

namespace {

class GameFlowRenderTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        GLTestContext::Renderer();  // the context is made first: making it sets the screen to its window
        Screen::SetSize(540, 960);
    }

    // Draws the frame and keeps it as game-<what>.png.
    Image Keep(const std::string& what) {
        Image image = GLTestContext::DrawScreen();
        GLTestContext::Keep(image, dataDir / "screens", "game-" + what);
        return image;
    }
    // How many pixels of a picture are close to a colour.
    static int CountNear(const Image& image, Rgba8 colour, int tolerance = 12) {
        int n = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) n += PixelDistance(image.Pixel(x, y), colour) <= tolerance ? 1 : 0;
        return n;
    }
    void WaitForDialog(const std::function<bool()>& shown) {
        ASSERT_TRUE(RunUntil(shown, 600)) << "the dialog never opened";
        Step(40);
    }
};

TEST_F(GameFlowRenderTest, TheStartupScene) {
    REQUIRE_GL();
    SceneManager::LoadNow(std::string(Game::Startup::Startup::SceneName));
    Step(4);
    const Image image = Keep("startup");
    EXPECT_GT(CountNear(image, {0x9E, 0xD2, 0xD6, 255}), image.Width() * image.Height() / 4) << "no backdrop";
}

TEST_F(GameFlowRenderTest, TheCurtainWhileALevelLoads) {
    REQUIRE_GL();
    OpenGame(2);
    Step(3);
    const Image image = Keep("loading");
    EXPECT_GT(CountNear(image, {0x9E, 0xD2, 0xD6, 255}), image.Width() * image.Height() / 4) << "no curtain";
}

TEST_F(GameFlowRenderTest, TheTutorial) {
    REQUIRE_GL();
    OpenGame(1);
    ASSERT_TRUE(RunUntilState(State::Tutorial));
    Step(40);
    Keep("tutorial");
}

TEST_F(GameFlowRenderTest, ALevelInPlay) {
    REQUIRE_GL();
    OpenGame(5);
    ASSERT_TRUE(RunUntilPlayable());
    for (int moves = 0; moves < 4;)
        if (PlayOneMove())
            ++moves;
        else
            Step();
    // One item parked in the stock, as players often have.
    if (auto item = UnwantedFrontItem()) Tap(item);
    Step(60);
    Keep("level");
}

TEST_F(GameFlowRenderTest, TheResultDialog) {
    REQUIRE_GL();
    OpenGame(2);
    ASSERT_TRUE(PlayUntilTheGameStateEnds());
    WaitForDialog([] { return Game::UIResult::Instance()->Result() == Game::UIResult::ResultType::Show; });
    Keep("result");
}

TEST_F(GameFlowRenderTest, TheSettingDialog) {
    REQUIRE_GL();
    OpenGame(2);
    ASSERT_TRUE(RunUntilPlayable());
    Press(Button("UIHeader/SafeArea/SettingButton"));
    WaitForDialog([] { return Game::UISetting::Instance()->Result() == Game::UISetting::ResultType::None; });
    Keep("setting");
}

TEST_F(GameFlowRenderTest, TheStockFullDialogBeforeAndAfterTheExpansion) {
    REQUIRE_GL();
    OpenGame(5);
    ASSERT_TRUE(RunUntilPlayable());
    auto fill = [&] {
        for (int guard = 0; Flow()->CurrentState() != State::StockFull && guard < 4000; ++guard) PlayCarelessly();
        ASSERT_EQ(Flow()->CurrentState(), State::StockFull);
        WaitForDialog([] { return Game::UIStockFull::Instance()->Result() == Game::UIStockFull::ResultType::Show; });
    };
    fill();
    Keep("stockfull");
    Press(Button("UIStockFull/SafeArea/Window/ExpandButton"));
    ASSERT_TRUE(RunUntilState(State::Game, 60));
    fill();
    Keep("stockfull-expanded");
}

}  // namespace
