// Tap recognition: a press and a release on one item through the board camera, never over a screen element in
// between, and the nearest item along the ray.

#include "_Game/Scripts/InputController.h"

#include <vector>

#include <gtest/gtest.h>

#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ScreenImage.h"
#include "_Game/Scripts/Inventory/InventoryTestItems.h"
#include "_Game/Support/GameTest.h"

using namespace Engine;
using Game::InputController;
using Game::Inventory;
using Game::InventoryWidth;
using State = Game::InputController::State;

namespace {

class InputControllerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto cameraObject = SceneObject::Create("BoardCamera");
        cameraObject->SetPosition({0, 0.1f, -3});
        camera = cameraObject->AddComponent<Camera>();
        camera->SetMain(true);

        // A button in the bottom-left corner of the screen.
        auto canvas = SceneObject::Create("Screen");
        canvas->AddComponent<LayoutRect>();
        canvas->AddComponent<Canvas>();
        auto button = SceneObject::Create("Button", canvas);
        auto rect = button->AddComponent<LayoutRect>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({100, 100});
        rect->SetAnchoredPosition({0, 0});
        button->AddComponent<ScreenImage>();

        input = SceneObject::Create("Input")->AddComponent<InputController>();
        input->OnClickInventory = [this](Ref<Inventory> item) {
            taps.push_back(item);
            tapFrames.push_back(Time::FrameCount());
        };
        Step();
    }

    Ref<Inventory> ItemAt(Vector3 position) {
        auto item = BoardTest::MakeItem("Item", InventoryWidth::W30, position);
        PhysicsWorld::Step(Time::FixedStep);
        return item;
    }
    // Where an item shows on screen: the middle of its collider.
    Vector2 ScreenOf(const Ref<Inventory>& item) const {
        Vector3 p = camera->ProjectToScreen(item->Transform().Position() + Vector3(0, 0.1f, 0));
        return {p.x, p.y};
    }
    void Press(Vector2 at) {
        Input::PointerMove(at);
        Input::PointerDown(at);
        Step();
    }
    void Release(Vector2 at) {
        Input::PointerMove(at);
        Input::PointerUp(at);
        Step();
    }

    Ref<Camera> camera;
    Ref<InputController> input;
    std::vector<Ref<Inventory>> taps;
    std::vector<int64_t> tapFrames;
    const Vector2 buttonPoint{50, 50};
};

TEST_F(InputControllerTest, APressAndAReleaseOnOneItemIsATapInTheFrameOfTheRelease) {
    auto item = ItemAt({0, 0, 0});
    EXPECT_EQ(input->CurrentState(), State::Idle);
    Press(ScreenOf(item));
    EXPECT_EQ(input->CurrentState(), State::Press);
    Step(3);
    EXPECT_TRUE(taps.empty());
    Release(ScreenOf(item));
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], item);
    EXPECT_EQ(tapFrames[0], Time::FrameCount());
    EXPECT_EQ(input->CurrentState(), State::Idle);

    // The next tap is recognised as well.
    Press(ScreenOf(item));
    Release(ScreenOf(item));
    EXPECT_EQ(taps.size(), 2u);
}

TEST_F(InputControllerTest, PressesThatEndElsewhereOrPassOverTheScreenAreNotTaps) {
    auto a = ItemAt({-0.5f, 0, 0});
    auto b = ItemAt({0.5f, 0, 0});

    // Released on another item.
    Press(ScreenOf(a));
    Release(ScreenOf(b));
    // Released on nothing.
    Press(ScreenOf(a));
    Release({500, 900});
    // Dragged over the button and back: the press is dropped the moment it is over the button.
    Press(ScreenOf(a));
    Input::PointerMove(buttonPoint);
    Step();
    EXPECT_EQ(input->CurrentState(), State::Idle);
    Input::PointerMove(ScreenOf(a));
    Step();
    Release(ScreenOf(a));
    // Pressed on the button, or on nothing at all.
    Press(buttonPoint);
    EXPECT_EQ(input->CurrentState(), State::Idle);
    Release(buttonPoint);
    Press({500, 900});
    EXPECT_EQ(input->CurrentState(), State::Idle);
    Release({500, 900});

    EXPECT_TRUE(taps.empty());
}

// Seven items in one lane straight along the ray, the far ones made first: the nearest one is the tap.
TEST_F(InputControllerTest, TheNearestItemAlongTheRayIsTapped) {
    std::vector<Ref<Inventory>> lane;
    for (int row = 6; row >= 0; --row) lane.push_back(ItemAt({0, 0, row * 0.4f}));
    const Ref<Inventory>& front = lane.back();
    EXPECT_EQ(input->RaycastByMouse(), nullptr);  // the pointer is still at the corner
    Press(ScreenOf(front));
    EXPECT_EQ(input->RaycastByMouse(), front);
    Release(ScreenOf(front));
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], front);
}

TEST_F(InputControllerTest, ATapWithoutACallbackIsDropped) {
    auto item = ItemAt({0, 0, 0});
    input->OnClickInventory = nullptr;
    Press(ScreenOf(item));
    Release(ScreenOf(item));
    EXPECT_EQ(input->CurrentState(), State::Idle);
}

}  // namespace
