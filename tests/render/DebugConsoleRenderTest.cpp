// The debug console over a level in play, in a real (hidden) window: it draws over the board, a click on one of
// its buttons runs the option and never reaches the board, and a press beside it still does; F1 opens and closes
// it, and the keys typed into one of its fields stay with it. Its picture is kept in a temporary folder, or in
// SHELFPACK_SCREENS_DIR when set (docs/screens holds the shipped ones).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "Engine/Debug/ConsolePanel.h"
#include "Engine/Input.h"
#include "Engine/Platform/DesktopRunner.h"
#include "Engine/Platform/SDL/DebugConsole.h"
#include "Engine/Platform/SDL/DesktopEvents.h"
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

// F1 opens the console and closes it again, and never reaches the game itself. While one of the console's fields
// has the keyboard, what is typed stays there: the game does not see the back key. Once the console is closed,
// the same key reaches the game again.
TEST_F(DebugConsoleRenderTest, F1OpensAndClosesTheConsoleAndItsFieldKeepsTheKeys) {
    REQUIRE_GL();
    enum { Open = 10, Focus = 20, Typed = 30, Close = 40, Again = 50 };
    struct Seen {
        bool Open = false, F1 = false, Escape = false, EscapeUp = false;
    };
    std::map<int, Seen> seen;  // what the game and the console showed after each frame
    Rect field;
    DesktopRunOptions options;
    options.bHiddenWindow = true;
    options.Frames = Again + 6;
    options.Start = [] {
        SceneManager::LoadNow(std::string(Game::GameController::SceneName));
        Game::SaveData::PlayerDataSaver::Instance().Data().Level = 2;
    };
    options.BeforeFrame = [&](int frame) {
        DebugConsole* console = DebugConsole::Current();
        ASSERT_NE(console, nullptr);
        seen[frame - 1] = {console->IsOpen(), Input::KeyWentDown(KeyCode::F1) || Input::KeyHeld(KeyCode::F1),
                           Input::KeyWentDown(KeyCode::Escape), Input::KeyWentUp(KeyCode::Escape)};
        auto key = [&](const char* name, int at) {
            if (frame == at || frame == at + 1) {
                EXPECT_TRUE(DesktopEvents::Key(name, frame == at)) << DesktopEvents::LastError();
            }
        };
        key("F1", Open);
        if (frame == Focus) {
            // Into the text of the level's field, left of its step buttons.
            field = ConsolePanel::ButtonArea("Level");
            console->QueuePointer({field.x + 12, field.y + field.height / 2}, true);
        }
        if (frame == Focus + 1) console->QueuePointer({field.x + 12, field.y + field.height / 2}, false);
        key("Escape", Typed);
        key("F1", Close);
        key("Escape", Again);
    };
    SdlPlatform platform;
    ASSERT_EQ(DesktopRunner::Run(platform, options), 0);

    ASSERT_GT(field.width, 0) << "the console drew no field for the level";
    EXPECT_FALSE(seen[Open - 1].Open);
    EXPECT_TRUE(seen[Open + 3].Open);
    EXPECT_TRUE(seen[Close - 1].Open);
    EXPECT_FALSE(seen[Close + 3].Open);
    bool f1 = false, escapeWhileTyping = false, escapeAfter = false;
    for (const auto& [frame, s] : seen) {
        f1 = f1 || s.F1;
        // The release too: the press ended the typing, but the console took it.
        if (frame >= Typed && frame < Close) escapeWhileTyping = escapeWhileTyping || s.Escape || s.EscapeUp;
        if (frame >= Again) escapeAfter = escapeAfter || s.Escape;
    }
    EXPECT_FALSE(f1) << "the game saw F1";
    EXPECT_FALSE(escapeWhileTyping) << "the game saw a key typed into the console";
    EXPECT_TRUE(escapeAfter) << "the game did not see the key once the console was closed";
}

}  // namespace
