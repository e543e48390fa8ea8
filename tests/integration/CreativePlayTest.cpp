// The recording scene played headless to its end with the shipped promo level, through the finger: taps are
// pressed and released where the board camera shows an item and go through the camera ray, tap recognition and
// the controller's hand-off, with the recording overlays lying over the board. Normal mode follows the picking
// rules (parked items wait for a tap); pick-from-right mode sends whatever is at the front into the box.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Application.h"
#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Input.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/CanvasGroup.h"
#include "QuillfenTeamKo7/Scripts/Runtime/CreativeTools/Etc/UI_EndCard.h"
#include "QuillfenTeamKo7/Scripts/Runtime/CreativeTools/Etc/UI_Fail.h"
#include "QuillfenTeamKo7/Scripts/Runtime/CreativeTools/Etc/UI_Hand.h"
#include "_Game/Creative/Creative.h"
#include "_Game/Support/CreativeSceneTest.h"

using namespace Engine;
using Game::Creative;
using Game::Inventory;
using Game::InventoryType;
using Game::PackingBox;
using Status = Game::Inventory::Status;

namespace {

class CreativePlayTest : public CreativeSceneTest {
protected:
    void Open(bool pickFromRight) {
        ASSERT_NO_FATAL_FAILURE(OpenScene(pickFromRight));
        ASSERT_TRUE(driver.RunUntil(
            [&] {
                return creative->CurrentPhase() == Creative::Phase::Playing && !creative->Line()->Belt()->IsMoving();
            },
            600));
    }

    bool ScreenPointOf(const Ref<Inventory>& item, Vector2& at) const {
        Ref<Camera> camera = Camera::MainCamera();
        auto collider = item->GetComponentInChildren<Collider>();
        if (!camera || !collider) return false;
        const Vector3 p = camera->ProjectToScreen(collider->WorldBox().Centre);
        at = {p.x, p.y};
        auto hits = PhysicsWorld::EveryHitAlongRay(camera->RayThroughScreen(at), 200, Layers::MaskOf("Inventory"));
        return !hits.empty() && hits.front().Collider->GetComponentInParent<Inventory>(true) == item;
    }
    void Tap(const Ref<Inventory>& item) {
        Vector2 at;
        ASSERT_TRUE(ScreenPointOf(item, at)) << item->Object().Name() << " is hidden";
        Input::PointerMove(at);
        Input::PointerDown(at);
        Step();
        Input::PointerUp(at);
        Step();
        Step();  // the controller takes the tap in the frame after the release
        ++taps;
    }

    std::vector<Ref<Inventory>> Tappable(Status status) const {
        std::vector<Ref<Inventory>> found;
        for (const auto& item : creative->Board()->Inventories()) {
            Vector2 at;
            if (item && item->CurrentStatus() == status && !item->IsMoving() && ScreenPointOf(item, at))
                found.push_back(item);
        }
        return found;
    }
    bool Busy() const {
        for (const auto& item : creative->Board()->Inventories())
            if (item && item->IsMoving() && item->Object().ActiveInHierarchy()) return true;
        return creative->Line()->Belt()->IsMoving();
    }
    // Goals of the current box still open (not booked), by kind.
    std::vector<InventoryType> OpenGoals() const {
        std::vector<InventoryType> kinds;
        for (const auto& goal : creative->Line()->CurrentPackingBox()->PackingInventories())
            for (int n = goal.ReservedNum; n < goal.Num; ++n) kinds.push_back(goal.InventoryType);
        return kinds;
    }
    static bool Wants(const std::vector<InventoryType>& kinds, const Ref<Inventory>& item) {
        return std::find(kinds.begin(), kinds.end(), item->InventoryType()) != kinds.end();
    }

    // Normal mode: what the box wants from the shelf, else from the stock, else parks a front item.
    bool PlayNormalMove() {
        if (Busy()) return false;
        const auto goals = OpenGoals();
        if (goals.empty()) return false;
        for (Status from : {Status::ShelfFront, Status::Stock})
            for (const auto& item : Tappable(from))
                if (Wants(goals, item)) {
                    Tap(item);
                    return true;
                }
        if (creative->Slots()->IsAllReserved()) return false;
        auto front = Tappable(Status::ShelfFront);
        if (front.empty()) return false;
        Tap(front.front());
        return true;
    }
    // Pick-from-right mode: any front item while the box has room.
    bool PlayFromRightMove() {
        if (Busy() || OpenGoals().empty()) return false;
        auto front = Tappable(Status::ShelfFront);
        if (front.empty()) return false;
        Tap(front.front());
        return true;
    }

    void PlayToTheEnd(bool pickFromRight) {
        int idle = 0;
        while (creative->CurrentPhase() != Creative::Phase::Finished && idle < 900) {
            if (pickFromRight) {
                for (const auto& slot : creative->Slots()->Inventories()) ASSERT_FALSE(slot) << "an item was parked";
            }
            if (pickFromRight ? PlayFromRightMove() : PlayNormalMove()) {
                idle = 0;
            } else {
                Step();
                ++idle;
            }
        }
    }

    int taps = 0;
};

TEST_F(CreativePlayTest, NormalModePlaysTheLevelToItsEnd) {
    Open(false);
    PlayToTheEnd(false);
    ASSERT_EQ(creative->CurrentPhase(), Creative::Phase::Finished) << "after " << taps << " taps";
    const auto& boxes = creative->Line()->PackingBoxes();
    EXPECT_EQ(creative->Line()->PackedCount(), static_cast<int>(boxes.size()));
    for (const auto& box : boxes) {
        EXPECT_TRUE(box->Animator()->WasTriggerSet("Close"));
        EXPECT_FALSE(box->Animator()->WasTriggerSet("CloseMiss"));
    }
    for (const auto& item : creative->Board()->Inventories()) EXPECT_EQ(item->CurrentStatus(), Status::Pack);
    // The board stays: nothing restarts.
    Step(120);
    EXPECT_EQ(creative->CurrentPhase(), Creative::Phase::Finished);
    EXPECT_NEAR(boxes.back()->Transform().Position().x, 1.8f, 1e-3f);
}

TEST_F(CreativePlayTest, PickFromRightPlaysTheLevelToItsEnd) {
    Open(true);
    PlayToTheEnd(true);
    ASSERT_EQ(creative->CurrentPhase(), Creative::Phase::Finished) << "after " << taps << " taps";
    const auto& boxes = creative->Line()->PackingBoxes();
    int goals = 0;
    for (const auto& box : boxes) goals += static_cast<int>(box->PackingInventories().size());
    // One tap per goal: every tap went into a box, none to the stock.
    EXPECT_EQ(taps, goals);
    EXPECT_EQ(creative->Line()->PackedCount(), static_cast<int>(boxes.size()));
    EXPECT_TRUE(boxes.back()->Animator()->WasTriggerSet("Close"));
    EXPECT_FALSE(boxes.back()->Animator()->WasTriggerSet("CloseMiss"));
}

// The scene's cards as the operator drives them: held Space brings the end card up over a blurred board and keeps
// it there, Escape takes it away, F brings the fail card; the hand shows while Shift is held. Taps still reach the
// board under the overlays.
TEST_F(CreativePlayTest, TheOverlaysAnswerTheOperatorsKeys) {
    Open(false);
    auto end = ComponentRegistry::FindFirst<QuillfenTeamKo7::UI_EndCard>();
    auto fail = ComponentRegistry::FindFirst<QuillfenTeamKo7::UI_Fail>();
    auto hand = ComponentRegistry::FindFirst<UI_Hand>();
    ASSERT_TRUE(end && fail && hand);
    auto alpha = [](const QuillfenTeamKo7::RecordingCard& card) {
        return card.Canvas()->GetComponent<CanvasGroup>()->Alpha();
    };
    auto blur = [](const QuillfenTeamKo7::RecordingCard& card) {
        return card.BlurMaterial()->GetFloat(QuillfenTeamKo7::RecordingCard::BlurScaleProperty);
    };
    EXPECT_FALSE(end->Canvas()->ActiveSelf());
    EXPECT_FALSE(fail->Canvas()->ActiveSelf());

    Input::KeyDown(KeyCode::Space);
    Step(60);
    EXPECT_TRUE(end->Canvas()->ActiveSelf());
    EXPECT_FLOAT_EQ(alpha(*end), 1);
    EXPECT_GT(blur(*end), 1);
    EXPECT_EQ(end->AppNameText()->Text(), Application::ProductName());

    Input::KeyUp(KeyCode::Space);
    Input::KeyDown(KeyCode::Escape);
    Step(30);
    Input::KeyUp(KeyCode::Escape);
    Step();
    EXPECT_TRUE(end->Canvas()->ActiveSelf());
    EXPECT_FLOAT_EQ(alpha(*end), 0);
    EXPECT_FLOAT_EQ(blur(*end), 0);

    Input::KeyDown(KeyCode::F);
    Step(60);
    Input::KeyUp(KeyCode::F);
    EXPECT_TRUE(fail->Canvas()->ActiveSelf());
    EXPECT_FLOAT_EQ(alpha(*fail), 1);
    EXPECT_GT(blur(*fail), 1);
    Input::KeyDown(KeyCode::Escape);
    Step(30);
    Input::KeyUp(KeyCode::Escape);

    Input::KeyDown(KeyCode::LeftShift);
    Step();
    EXPECT_TRUE(hand->HandImage()->Enabled());
    // The hand over an item does not keep the tap from reaching it.
    auto front = Tappable(Status::ShelfFront);
    ASSERT_FALSE(front.empty());
    Tap(front.front());
    Step(40);
    EXPECT_NE(front.front()->CurrentStatus(), Status::ShelfFront);
    Input::KeyUp(KeyCode::LeftShift);
}

}  // namespace
