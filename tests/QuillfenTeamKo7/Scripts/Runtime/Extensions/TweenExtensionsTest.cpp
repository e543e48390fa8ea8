/*
 * Checks that TweenExtensions::ToTask turns a tween into a task that succeeds at the tween's end
 * and is cancelled by its token. Frames are stepped by hand, and the completed counter tells a
 * natural end from a tween that was stopped.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Extensions/TweenExtensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/SceneObject.h"
#include "QuillfenTeamKo7/Support/KitTest.h"

namespace {

using Engine::CancellationSource;
using Engine::TaskStatus;
using Engine::Tween;
using Engine::Vector3;
using QuillfenTeamKo7::TweenExtensions;

class TweenExtensionsTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // 1/64 is exact in binary, so 32 frames add up to exactly the 0.5 s of the flight and the
        // last frame can be named.
        driver.SetFrameTime(1.0 / 64.0);
        item = Engine::SceneObject::Create("Item");
    }
    Tween FlyIntoTheBox() {
        return Tween::Path(item, {{0, 1, 0}, {1, 1, 0}}, 0.5f).SetEasing(Engine::Easing::Linear).OnComplete([this] {
            ++completed;
        });
    }

    Engine::Ref<Engine::SceneObject> item;
    CancellationSource destroyed;
    int completed = 0;
};

TEST_F(TweenExtensionsTest, FinishesWhenTheTweenReachesItsEnd) {
    auto task = TweenExtensions::ToTask(FlyIntoTheBox(), destroyed.Token());
    Step(31);
    EXPECT_FALSE(task.IsDone());
    Step(1);  // 32 frames of 1/64 s: the half second is over
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(item->Position().x, 1.0f, 1e-5f);
}

TEST_F(TweenExtensionsTest, CancellingStopsTheItemWhereItIsAndCancelsTheTask) {
    auto task = TweenExtensions::ToTask(FlyIntoTheBox(), destroyed.Token());
    Step(10);
    destroyed.Cancel();
    // Read before the next frame, so any later movement would show.
    const Vector3 stoppedAt = item->Position();
    Step(1);
    EXPECT_EQ(task.Status(), TaskStatus::Cancelled);
    Step(40);
    EXPECT_EQ(item->Position(), stoppedAt);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenExtensionsTest, AlreadyCancelledOrFinishedTweensGiveAFinishedTask) {
    destroyed.Cancel();
    Tween flight = FlyIntoTheBox();
    auto cancelled = TweenExtensions::ToTask(flight, destroyed.Token());
    EXPECT_EQ(cancelled.Status(), TaskStatus::Cancelled);
    EXPECT_FALSE(flight.IsActive());

    Tween done = FlyIntoTheBox();
    done.Kill();
    // The token is still cancelled here, yet the task succeeds: a tween that is already over takes
    // precedence.
    auto finished = TweenExtensions::ToTask(done, destroyed.Token());
    EXPECT_EQ(finished.Status(), TaskStatus::Succeeded);
    // Longer than the 32 frames of a flight, so a surviving tween would have completed.
    Step(40);
    EXPECT_EQ(completed, 0);
}

}  // namespace
