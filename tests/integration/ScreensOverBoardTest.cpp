// The screens over a live board: the tutorial's finger and message let the player's tap reach the item under
// them, and a dialog catches taps only while it is shown.

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Input.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Screen.h"
#include "Engine/UI/ScreenPoints.h"
#include "_Game/Scripts/CameraController.h"
#include "_Game/Scripts/GameController.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/Scripts/UICameraController.h"
#include "_Game/Support/GameTest.h"
#include "_Game/UI/Scripts/UIResult.h"
#include "_Game/UI/Scripts/UITutorial.h"

namespace {

class ScreensOverBoardTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        // The scene "Game" holds the screens; its flow plays level 2 beneath them.
        Engine::SceneManager::LoadNow(std::string(Game::GameController::SceneName));
        Game::SaveData::PlayerDataSaver::Instance().Data().Level = 2;
        board = Engine::ComponentRegistry::FindFirst<Game::GameController>(false);
        for (int i = 0; i < 300 && !board->GetContext().IsPickEnabled; ++i) Step();
        ASSERT_TRUE(board->GetContext().IsPickEnabled);
        taps.clear();
        auto input = Engine::ComponentRegistry::FindFirst<Game::InputController>(false);
        input->OnClickInventory = [this](Engine::Ref<Game::Inventory> item) { taps.push_back(item); };
    }

    // The first item that can be tapped, and where it is on the screen.
    Engine::Ref<Game::Inventory> FrontItem(Engine::Vector2& screen) {
        for (const auto& item : board->GetShelf()->Inventories()) {
            if (item->CurrentStatus() != Game::Inventory::Status::ShelfFront) continue;
            const Engine::Camera* camera = Game::CameraController::Instance()->Camera().Get();
            screen = Engine::ScreenPoints::WorldToScreenPoint(camera,
                                                              item->Object().Position() + Engine::Vector3{0, 0.05f, 0});
            return item;
        }
        return {};
    }
    void Tap(Engine::Vector2 at) {
        Engine::Input::PointerDown(at);
        Step();
        Engine::Input::PointerUp(at);
        Step();
    }

    Engine::Ref<Game::GameController> board;
    std::vector<Engine::Ref<Game::Inventory>> taps;
};

TEST_F(ScreensOverBoardTest, ATapUnderTheTutorialFingerReachesTheItem) {
    Engine::Vector2 at;
    auto item = FrontItem(at);
    ASSERT_TRUE(item);
    auto tutorial = Game::UITutorial::Instance();
    tutorial->Show();
    tutorial->ShowMidMessage("Tap an item at the front of the shelf");
    tutorial->ShowFinger();
    // Raised a little, so that the hand covers the point of the item that is tapped.
    tutorial->SetFingerPosition(item->Object().Position(), 0, 60);
    Step(20);
    auto finger = Engine::ComponentRegistry::FindFirst<Game::UITutorial>(true)->Object().Find("Finger");
    const Engine::Camera* screenCamera = Game::UICameraController::Instance()->Camera().Get();
    ASSERT_TRUE(
        Engine::ScreenPoints::RectContainsScreenPoint(*finger->GetComponent<Engine::LayoutRect>(), at, screenCamera));
    Tap(at);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], item);
}

TEST_F(ScreensOverBoardTest, ADialogCatchesTapsOnlyWhileShown) {
    Engine::Vector2 at;
    auto item = FrontItem(at);
    ASSERT_TRUE(item);
    Game::UIResult::Instance()->Show();
    Step(20);
    Tap(at);
    EXPECT_TRUE(taps.empty());
    Game::UIResult::Instance()->Hide();
    Step();
    Tap(at);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], item);
}

}  // namespace
