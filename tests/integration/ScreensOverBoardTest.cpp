// The screens over a live board: the tutorial's finger and message let the player's tap reach the item under
// them, and a dialog catches taps only while it is shown.

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/PrefabAsset.h"
#include "Engine/Input.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Screen.h"
#include "Engine/UI/ScreenPoints.h"
#include "_Game/Board/BoardSceneController.h"
#include "_Game/Scripts/CameraController.h"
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
        Engine::SceneManager::LoadNow(std::string(Game::BoardSceneController::SceneName));
        for (const char* name : {"UITutorial", "UIResult"}) {
            auto prefab = Engine::AssetStore::LoadNow<Engine::PrefabAsset>(std::string("Assets/_Game/UI/Prefabs/") +
                                                                           name + ".prefab");
            prefabs.push_back(prefab);
            prefab->Instantiate();
        }
        board = Engine::ComponentRegistry::FindFirst<Game::BoardSceneController>(false);
        for (int i = 0; i < 300 && !board->IsPickEnabled(); ++i) Step();
        ASSERT_TRUE(board->IsPickEnabled());
        taps.clear();
        auto input = Engine::ComponentRegistry::FindFirst<Game::InputController>(false);
        input->OnClickInventory = [this](Engine::Ref<Game::Inventory> item) { taps.push_back(item); };
    }

    // The first item that can be tapped, and where it is on the screen.
    Engine::Ref<Game::Inventory> FrontItem(Engine::Vector2& screen) {
        for (const auto& item : board->Board()->Inventories()) {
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

    Engine::Ref<Game::BoardSceneController> board;
    std::vector<Engine::Ref<Game::Inventory>> taps;
    std::vector<std::shared_ptr<Engine::PrefabAsset>> prefabs;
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
