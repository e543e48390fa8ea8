/*
 * Runs real tweens on a scene object and checks the state they leave after a counted number of
 * frames. A test sets the starting state, creates a tween through the Tween factories, advances
 * the engine with Step and then reads the object, the tween handle or values captured by its
 * callbacks. The later tests pass the tween to the coroutine Fly, which records whether and when
 * its await returned. Callbacks and coroutines write to locals of the test through references and
 * pointers, so those locals have to outlive the tween or task that uses them.
 */
#include "Engine/Tween/Tween.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Async/Task.h"
#include "Engine/Math.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "Engine/Tween/TweenRunner.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

// Frames of 1/64 s: a quarter second is exactly 16 of them.
class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // 1/64 is a power of two, so adding up frames brings no rounding error. The exact frame
        // counts and the exact comparison with 0.25f further down rest on that; a frame of 1/60 s
        // could end a tween one frame early or late.
        driver.SetFrameTime(1.0 / 64);
        item = SceneObject::Create("item");
    }

    Ref<SceneObject> item;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct EndCase {
    const char* name;
    std::function<Tween(Ref<SceneObject>, float*)> make;  // over 0.25 s
    Vector3 position;                                     // at the end
    Vector3 scale;
    // 0 means the case does not touch the float, and the test then expects the starting 35. A case
    // whose float really ends at 0 can't be written this way.
    float value;
};

TEST_F(TweenTest, EachKindReachesExactlyItsEndValueWhenItsTimeIsUp) {
    const EndCase cases[] = {
        {"move",
         [](Ref<SceneObject> o, float*) {
             return Tween::Move(o, {1, 2, 3}, 0.25f);
         },
         {1, 2, 3},
         {1, 1, 1},
         0},
        {"move z",
         [](Ref<SceneObject> o, float*) { return Tween::MoveZ(o, -0.7f, 0.25f); },
         {0.5f, 0, -0.7f},
         {1, 1, 1},
         0},
        {"path",
         [](Ref<SceneObject> o, float*) {
             return Tween::Path(o, {{0.5f, 0, 0}, {0, 1, 0}, {2, 1, 0}}, 0.25f);
         },
         {2, 1, 0},
         {1, 1, 1},
         0},
        {"scale",
         [](Ref<SceneObject> o, float*) {
             return Tween::Scale(o, {0.5f, 0.5f, 0.5f}, 0.25f);
         },
         {0.5f, 0, 0},
         {0.5f, 0.5f, 0.5f},
         0},
        {"float",
         [](Ref<SceneObject>, float* v) {
             return Tween::Float([v] { return *v; }, [v](float x) { *v = x; }, 60.0f, 0.25f);
         },
         {0.5f, 0, 0},
         {1, 1, 1},
         60.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one item, so its position and scale are put back first. Cases that leave
        // a property alone expect these starting values, such as x = 0.5 for "move z".
        item->SetPosition({0.5f, 0, 0});
        item->SetLocalScale({1, 1, 1});
        float value = 35.0f;
        bool completed = false;
        // BackOut overshoots the target before it settles, so a tween that merely stopped near its
        // last eased value would fail the exact comparisons below.
        Tween tween = c.make(item, &value).SetEasing(Easing::BackOut).OnComplete([&completed] { completed = true; });
        // 15 frames make 0.234 s, just short of 0.25 s; the 16th lands on the end time.
        Step(15);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_FALSE(completed);
        Step(1);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_TRUE(completed);
        EXPECT_EQ(item->Position(), c.position);
        EXPECT_EQ(item->LocalScale(), c.scale);
        EXPECT_EQ(value, c.value == 0 ? 35.0f : c.value);
    }
}

TEST_F(TweenTest, TheEasingShapesTheWayThere) {
    struct Case {
        Easing easing;
        float share;  // of the way after a quarter of the time
    };
    // After a quarter of the time QuadOut gives 1 - 0.75 * 0.75 = 0.4375 and QuadIn gives 0.25 *
    // 0.25 = 0.0625, so x should stand at 1.75 and 0.25.
    for (Case c : {Case{Easing::Linear, 0.25f}, Case{Easing::QuadOut, 0.4375f}, Case{Easing::QuadIn, 0.0625f}}) {
        SCOPED_TRACE(static_cast<int>(c.easing));
        item->SetPosition({0, 0, 0});
        Tween tween = Tween::MoveX(item, 4.0f, 1.0f).SetEasing(c.easing);
        Step(16);
        EXPECT_NEAR(item->Position().x, 4.0f * c.share, 1e-5f);
        // The tween has three quarters of a second left and would go on moving the item during the
        // next case.
        tween.Kill();
    }
}

TEST_F(TweenTest, APathIsTravelledAtConstantSpeed) {
    // 1 along x, then 3 up along y: 4 units in one second, one unit per quarter.
    item->SetPosition({0, 0, 0});
    // The segments are 1 and 3 units long. If time were split evenly per segment, the corner at
    // (1, 0, 0) would be reached after half a second instead of a quarter.
    Tween::Path(item, {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, 1.0f).SetEasing(Easing::Linear);
    const Vector3 expected[] = {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}};
    for (Vector3 e : expected) {
        Step(16);
        ExpectNear(item->Position(), e);
    }
}

TEST_F(TweenTest, AnAxisMoveLeavesTheOtherAxesToOthers) {
    item->SetPosition({0, 0, 0});
    Tween::MoveZ(item, 1.0f, 0.25f);
    Step(8);
    // Halfway through, x and y are changed from outside while z keeps what the tween wrote. A
    // tween that stored the whole starting vector would pull x and y back to 0.
    item->SetPosition({3, 4, item->Position().z});
    Step(8);
    EXPECT_EQ(item->Position(), (Vector3{3, 4, 1}));
}

TEST_F(TweenTest, KillingStopsWhereItStandsUnlessAskedToComplete) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "stand");
        item->SetPosition({0, 0, 0});
        int updates = 0;
        bool completed = false;
        Tween tween = Tween::MoveX(item, 1.0f, 1.0f)
                          .SetEasing(Easing::Linear)
                          .OnUpdate([&updates] { ++updates; })
                          .OnComplete([&completed] { completed = true; });
        Step(16);
        EXPECT_EQ(updates, 16);
        tween.Kill(complete);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(completed, complete);
        EXPECT_EQ(item->Position().x, complete ? 1.0f : 0.25f);
        Step(16);
        EXPECT_EQ(item->Position().x, complete ? 1.0f : 0.25f);
        // Completing by Kill(true) jumps to the end value and raises OnUpdate one last time, hence
        // 17. A plain kill raises neither callback, and the 16 frames after it add no updates in
        // either case.
        EXPECT_EQ(updates, complete ? 17 : 16);
    }
}

TEST_F(TweenTest, ADelayedCallRunsOnceItsTimeHasPassedInItsKindOfTime) {
    struct Case {
        const char* name;
        float timeScale;
        bool unscaled;
        int frames;  // -1: never
    };
    // Scaled time grows by the frame time multiplied by the scale: at 0.5 a frame adds 1/128 s, so
    // 0.25 s takes 32 frames. At 0 it stands still, and only the unscaled call still comes due
    // after 16.
    const Case cases[] = {{"scaled", 1.0f, false, 16},
                          {"half speed", 0.5f, false, 32},
                          {"paused", 0.0f, false, -1},
                          {"unscaled while paused", 0.0f, true, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        int calls = 0;
        Tween::DelayedCall(
            0.25f, [&calls] { ++calls; }, c.unscaled);
        int frames = c.frames < 0 ? 100 : c.frames;
        Step(frames - 1);
        EXPECT_EQ(calls, 0);
        Step(1);
        EXPECT_EQ(calls, c.frames < 0 ? 0 : 1);
        Step(40);
        EXPECT_EQ(calls, c.frames < 0 ? 0 : 1);
        // The paused call is still pending here and its lambda refers to this round's calls, which
        // goes out of scope now, so nothing may be left in the runner.
        TweenRunner::Reset();
    }
}

TEST_F(TweenTest, TweensTiedToAnObjectStopWithoutCompletingWhenItIsDestroyed) {
    float fov = 60;
    bool completed = false;
    Tween move = Tween::Move(item, {5, 5, 5}, 1.0f).OnComplete([&completed] { completed = true; });
    Tween zoom = Tween::Float([&fov] { return fov; }, [&fov](float v) { fov = v; }, 30, 1.0f).TieTo(item);
    // Reads the same variable but writes nothing, so any change of fov comes from zoom alone. It
    // has no TieTo and must outlive the item.
    Tween loose = Tween::Float([&fov] { return fov; }, [](float) {}, 30, 1.0f);
    Step(4);
    item->Destroy();
    // Destroying the object does not end the tween on the spot; the runner drops it during the
    // next frame.
    EXPECT_TRUE(move.IsActive());
    Step(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(zoom.IsActive());
    EXPECT_TRUE(loose.IsActive());
    float fovAtDestroy = fov;
    // With the 5 frames before, this makes 75, more than the 64 of a full second: loose runs out
    // by itself, and move would have completed had it still been running.
    Step(70);
    EXPECT_FALSE(completed);
    EXPECT_EQ(fov, fovAtDestroy);
    EXPECT_FALSE(loose.IsActive());
    // Nothing to tween on an object that is gone.
    EXPECT_FALSE(Tween::Move(item, {1, 1, 1}, 1.0f).IsActive());
}

TEST_F(TweenTest, ACallbackThatThrowsStopsItsTweenAndIsLogged) {
    Tween tween = Tween::MoveX(item, 1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("bad frame"); });
    Step(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.Contains("bad frame"));
}

// --- awaiting ---

struct Stamp {
    int64_t frame = -1;
    FramePhase phase = FramePhase::FrameUpdate;
};

// Runs at once up to the await. If the await ends by cancellation, the lines after it are skipped,
// so moving stays true and arrived keeps its defaults; the tests use this to tell the two endings
// apart.
Task<void> Fly(Tween tween, CancellationToken ct, Stamp* arrived, bool* moving) {
    *moving = true;
    co_await tween.Await(ct);
    *moving = false;
    *arrived = {Time::FrameCount(), Time::CurrentPhase()};
}

TEST_F(TweenTest, AnAwaitEndsAfterTheAdvanceInWhichItsTweenEnds) {
    Stamp arrived;
    bool moving = false;
    Task<void> flight = Fly(Tween::MoveX(item, 1.0f, 0.25f), {}, &arrived, &moving);
    Step(15);
    EXPECT_TRUE(moving);
    Step(1);
    EXPECT_EQ(flight.Status(), TaskStatus::Succeeded);
    // The await resumes within the frame that finished the tween, not one frame later, in the
    // end-of-frame phase.
    EXPECT_EQ(arrived.frame, Time::FrameCount());
    EXPECT_EQ(arrived.phase, FramePhase::EndOfFrameUpdate);
}

TEST_F(TweenTest, CancellingAnAwaitKillsTheTweenWhereItStandsAndEndsTheAwaitCancelled) {
    CancellationSource source;
    Stamp arrived;
    bool moving = false;
    bool completed = false;
    Tween tween = Tween::MoveX(item, 1.0f, 1.0f).SetEasing(Easing::Linear).OnComplete([&] { completed = true; });
    Task<void> flight = Fly(tween, source.Token(), &arrived, &moving);
    Step(16);
    // Cancelling kills the tween immediately, but the waiting task only turns Cancelled in a later
    // frame, so IsDone is still false right after it.
    source.Cancel();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(flight.IsDone());
    Step(100);
    EXPECT_EQ(flight.Status(), TaskStatus::Cancelled);
    EXPECT_TRUE(moving);
    EXPECT_FALSE(completed);
    // A quarter of the way after 16 linear frames. The 100 frames since would have carried a live
    // tween to 1.
    EXPECT_EQ(item->Position().x, 0.25f);
    flight.Error();
}

TEST_F(TweenTest, AnAwaitOfAFinishedTweenOrUnderACancelledTokenEndsAtOnce) {
    Stamp arrived;
    bool moving = false;
    Tween finished = Tween::MoveX(item, 1.0f, 0.25f);
    finished.Kill();
    // No Step follows: awaiting a tween that has already ended returns within the call. A killed
    // tween counts as ended, not as cancelled.
    Task<void> done = Fly(finished, {}, &arrived, &moving);
    EXPECT_EQ(done.Status(), TaskStatus::Succeeded);

    CancellationSource source;
    source.Cancel();
    Tween running = Tween::MoveX(item, 1.0f, 0.25f);
    // The token is already cancelled, so the await kills the running tween and ends without
    // waiting for a frame.
    Task<void> cancelled = Fly(running, source.Token(), &arrived, &moving);
    EXPECT_EQ(cancelled.Status(), TaskStatus::Cancelled);
    EXPECT_FALSE(running.IsActive());
    cancelled.Error();
}

TEST_F(TweenTest, DestroyingAFlyingObjectEndsItsFlightCancelledBeforeTheObjectIsFreed) {
    Stamp arrived;
    bool moving = false;
    Task<void> flight = Fly(Tween::Path(item, {{0, 1, 0}, {1, 1, 0}}, 0.5f), item->DestroyToken(), &arrived, &moving);
    // Nobody awaits this one. It has to stop because its target is gone, which the ActiveCount of
    // 0 below covers along with the path.
    Tween::Scale(item, {0.5f, 0.5f, 0.5f}, 0.5f);
    Step(10);
    item->Destroy();
    Step(1);
    EXPECT_EQ(flight.Status(), TaskStatus::Cancelled);
    EXPECT_TRUE(moving);
    EXPECT_EQ(TweenRunner::ActiveCount(), 0);
    flight.Error();
}

}  // namespace
