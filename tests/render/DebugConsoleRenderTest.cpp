// The debug console over a level in play, in a real (hidden) window: it draws over the board, a click on one of
// its buttons runs the option and never reaches the board, and a press beside it still does. Its picture is kept
// in a temporary folder, or in SHELFPACK_SCREENS_DIR when set (docs/screens holds the shipped ones).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Engine/Debug/ConsolePanel.h"
#include "Engine/Input.h"
#include "Engine/Platform/DesktopRunner.h"
#include "Engine/Platform/SDL/DebugConsole.h"
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/SceneManager.h"
#include "GLTestContext.h"
#include "_Game/Scripts/GameController.h"
#include "_Game/Scripts/SaveData/CoinDataSaver.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/Scripts/SaveData/SaveData.h"
#include "_Game/Support/GameTest.h"

using namespace Engine;

namespace {

class DebugConsoleRenderTest : public GameTest {};

TEST_F(DebugConsoleRenderTest, AClickOnAnActionRunsItAndStaysWithTheConsole) {
    REQUIRE_GL();
    std::filesystem::path dir = dataDir / "screens";
    if (const char* out = std::getenv("SHELFPACK_SCREENS_DIR"); out && *out) dir = out;
    std::filesystem::create_directories(dir);

    constexpr int Press = 50;   // the level is up and waiting for a tap by then
    constexpr int Beside = 60;  // a press on the board, clear of the console
    bool gameSawConsoleClick = false, gameSawBoardPress = false;
    Rect button;
    DesktopRunOptions options;
    options.bHiddenWindow = true;
    options.bDebugConsole = true;
    options.Frames = 72;
    options.ScreenshotPath = (dir / "debug-console.png").string();
    // Level 2: the first level's teaching finger would cover the board.
    options.Start = [] {
        SceneManager::LoadNow(std::string(Game::GameController::SceneName));
        Game::SaveData::PlayerDataSaver::Instance().Data().Level = 2;
    };
    options.BeforeFrame = [&](int frame) {
        DebugConsole* console = DebugConsole::Current();
        ASSERT_NE(console, nullptr);
        if (frame > Press && frame <= Press + 3)
            gameSawConsoleClick = gameSawConsoleClick || Input::PointerWentDown() || Input::PointerWentUp();
        if (frame > Beside && frame <= Beside + 3) gameSawBoardPress = gameSawBoardPress || Input::PointerWentDown();
        if (frame == Press) {
            button = ConsolePanel::ButtonArea("GiveCoins");
            console->QueuePointer(button.Center(), true);
        }
        if (frame == Press + 1) console->QueuePointer(button.Center(), false);
        if (frame == Beside) console->QueuePointer({500, 900}, true);
        if (frame == Beside + 1) console->QueuePointer({500, 900}, false);
    };
    SdlPlatform platform;
    ASSERT_EQ(DesktopRunner::Run(platform, options), 0);

    ASSERT_GT(button.width, 0) << "the console drew no GiveCoins button";
    EXPECT_FALSE(ConsolePanel::WindowArea().Contains({500, 900}));
    EXPECT_EQ(Game::SaveData::CoinDataSaver::Instance().Data().Coin, 1300);
    EXPECT_EQ(Game::SaveData::SaveData::Load<Game::SaveData::CoinData>("CoinData", {}).Coin, 1300);
    EXPECT_FALSE(gameSawConsoleClick);
    EXPECT_TRUE(gameSawBoardPress);
    EXPECT_TRUE(std::filesystem::exists(options.ScreenshotPath));
}

}  // namespace
