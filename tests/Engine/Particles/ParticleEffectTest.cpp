/*
 * Plays particle effects with fixed settings and a fixed frame time, and checks when they emit,
 * how their particles move and when they report that they have stopped. The fixture builds one
 * effect whose stop callback counts its calls and notes the game time. Tests change the settings,
 * call Play, advance frames and compare counts, positions and states with values worked out by
 * hand. Those values rest on the 1/64 s frame and on the numbers in Cannon, so a change to either
 * shifts the expected results.
 */
#include "Engine/Particles/ParticleEffect.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Time.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

// A confetti cannon: one burst of 20 and a steady stream of 10 a second over a one-second cycle.
ParticleSettings Cannon() {
    ParticleSettings s;
    s.Duration = 1;
    s.StartLifetime = {0.5f};
    s.StartSpeed = {2, 4};
    s.StartSize = {0.1f, 0.2f};
    s.StartRotation = {0, 360};
    s.AngularVelocity = {-90, 90};
    s.StartColor = {1, 0.2f, 0.2f, 1};
    s.StartColorAlt = {0.2f, 0.2f, 1, 1};
    s.Gravity = {0, -9.8f, 0};
    s.RatePerSecond = 10;
    // The values are time, count, cycles and interval. With a single cycle the interval has
    // nothing to space out.
    s.Bursts = {{0, {20}, 1, 0.1f}};
    s.Shape = EmitterShape::Cone;
    s.Angle = 30;
    s.Radius = 0.2f;
    s.Seed = 7;
    return s;
}

class ParticleEffectTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // 1/64 is exact in binary, so frame times add up without rounding and 64 frames make
        // exactly one second.
        driver.SetFrameTime(1.0 / 64.0);
        holder = SceneObject::Create("Confetti");
        effect = holder->AddComponent<ParticleEffect>();
        effect->SetSettings(Cannon());
        // The callback is one of several stop actions, so without this line the counter below
        // would stay at zero.
        effect->SetStopAction(ParticleStopAction::Callback);
        effect->OnStopped = [this](ParticleEffect& e) {
            ++stops;
            stoppedAt = Time::GameTime();
            EXPECT_EQ(&e, effect.Get());
        };
    }
    Ref<SceneObject> holder;
    Ref<ParticleEffect> effect;
    int stops = 0;
    // Lies before any real game time, so a callback that never came also fails the check on the
    // earliest stop.
    double stoppedAt = -1;
};

struct StopCase {
    const char* Name;
    bool Loop;
    std::function<void(ParticleEffect&)> After1s;  // what is done one second in
    double EarliestStop, LatestStop;               // game time of the stop callback
};

// At 10 particles a second the last one is born between 0.9 and 1 s and lives 0.5 s, so it dies
// between 1.4 and 1.5 s; the upper limit leaves about three frames more. The clearing cases allow
// no delay: a callback one frame late would come at about 1.016 s and fail.
const StopCase kStops[] = {
    // The cycle ends at 1 s; the last particles, born just before, die half a second later.
    {"a cycle that runs out stops when its last particle dies", false, [](ParticleEffect&) {}, 1.4, 1.55},
    {"stop lets the particles out live their lives", true, [](ParticleEffect& e) { e.Stop(); }, 1.4, 1.55},
    {"stop and clear stops at once", true,
     [](ParticleEffect& e) { e.Stop(true, ParticleStopMode::StopEmittingAndClear); }, 1.0, 1.0},
    {"clearing after stop stops at once", true,
     [](ParticleEffect& e) {
         e.Stop();
         e.Clear();
     },
     1.0, 1.0},
};

class ParticleStop : public ParticleEffectTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ParticleStop, TheStopCallbackFiresOnceWhenTheEffectHasStopped) {
    effect->MutableSettings().bLoop = GetParam().Loop;
    effect->Play();
    driver.RunFor(1.0);
    // Holds for the case that does not loop as well: its cycle ends about now, but its last
    // particles are still out.
    EXPECT_EQ(stops, 0);
    GetParam().After1s(*effect);
    // Runs well past the latest stop, so a second callback would be counted too.
    driver.RunFor(2.0);
    EXPECT_EQ(stops, 1);
    EXPECT_GE(stoppedAt, GetParam().EarliestStop - 1e-6);
    EXPECT_LE(stoppedAt, GetParam().LatestStop + 1e-6);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(effect->IsAlive());
    EXPECT_EQ(effect->ParticleCount(), 0);
}

// Test names may not contain spaces, so every character that is not a letter or digit becomes an
// underscore. The cast is needed because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleStop, ::testing::ValuesIn(kStops), [](const auto& info) {
    std::string n = info.param.Name;
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(ParticleEffectTest, PlayingStateFollowsTheCycle) {
    EXPECT_FALSE(effect->IsPlaying());
    effect->Stop();  // never played: nothing to report
    Step();
    EXPECT_EQ(stops, 0);

    effect->Play();
    Step();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_TRUE(effect->IsEmitting());
    // With the step before, about 1.12 s have passed: after the end of the cycle at 1 s, but
    // before the last particles die at 1.4 s or later.
    driver.RunFor(1.1);
    // The cycle is over but particles are still out: still playing.
    EXPECT_FALSE(effect->IsEmitting());
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_GT(effect->ParticleCount(), 0);

    // A looping effect told to stop is no longer playing at once, though its particles fly on.
    effect->MutableSettings().bLoop = true;
    effect->Play();
    Step(8);
    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(effect->IsAlive());
}

TEST_F(ParticleEffectTest, OtherStopActionsDisableOrDestroyTheObject) {
    struct Case {
        ParticleStopAction Action;
        bool Active, Alive;
    };
    for (auto c : {Case{ParticleStopAction::None, true, true}, Case{ParticleStopAction::Disable, false, true},
                   Case{ParticleStopAction::Destroy, false, false}}) {
        auto obj = SceneObject::Create("Stars");
        auto stars = obj->AddComponent<ParticleEffect>();
        stars->SetSettings(Cannon());
        stars->SetStopAction(c.Action);
        stars->Play();
        Step(4);
        stars->Stop(true, ParticleStopMode::StopEmittingAndClear);
        Step();
        EXPECT_EQ(obj.IsAlive(), c.Alive);
        // The reference tests false once its object is destroyed, so the active state is read only
        // in the cases where the object survives.
        if (obj) {
            EXPECT_EQ(obj->ActiveSelf(), c.Active);
        }
    }
    // Counts only the fixture's own effect, which was never played here; the effects made in the
    // loop have no callback set.
    EXPECT_EQ(stops, 0);
}

TEST_F(ParticleEffectTest, BurstsAndTheRateEmitOnTime) {
    auto& s = effect->MutableSettings();
    // Outlives the 3 s of the test, so no particle dies and the count is the total emitted so far.
    s.StartLifetime = {10};
    s.Duration = 2.1f;
    s.Bursts = {{0, {20}, 3, 0.25f}, {1.5f, {5}, 1, 0}};
    s.RatePerSecond = 8;
    effect->Play();
    struct Expect {
        int Frame;  // of 1/64 s
        int Count;
    };
    // 20 at 0, 0.25 and 0.5, 5 at 1.5, and 8 a second from the rate until the cycle ends at 2.1 s. A burst
    // comes in the frame whose time span holds its moment.
    const Expect expected[] = {{1, 20}, {16, 22}, {17, 42}, {33, 64}, {95, 71}, {97, 77}, {192, 81}};
    int frame = 0;
    for (auto e : expected) {
        // Steps only the difference, so the table has to be in ascending order of frames.
        Step(e.Frame - frame);
        frame = e.Frame;
        EXPECT_EQ(effect->ParticleCount(), e.Count) << "after frame " << e.Frame;
    }
}

TEST_F(ParticleEffectTest, TheSameSeedGivesTheSameShower) {
    auto positions = [](const ParticleEffect& e) {
        std::vector<Vector3> out;
        for (auto& p : e.Particles()) out.push_back(e.WorldPosition(p));
        return out;
    };
    auto twin = SceneObject::Create("Twin")->AddComponent<ParticleEffect>();
    twin->SetSettings(Cannon());
    effect->Play();
    twin->Play();
    Step(20);
    auto first = positions(*effect);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, positions(*twin));

    // Played again from the start, the effect repeats itself exactly; another seed gives another shower.
    effect->Stop(true, ParticleStopMode::StopEmittingAndClear);
    twin->Stop(true, ParticleStopMode::StopEmittingAndClear);
    twin->MutableSettings().Seed = 8;
    effect->Play();
    twin->Play();
    Step(20);
    EXPECT_EQ(positions(*effect), first);
    EXPECT_NE(positions(*twin), first);
}

TEST_F(ParticleEffectTest, ParticlesFlyUnderGravityAndChangeOverTheirLife) {
    ParticleSettings s;
    s.Duration = 1;
    s.Shape = EmitterShape::Point;
    s.Angle = 0;
    s.Direction = {0, 1, 0};
    s.StartSpeed = {2};
    s.StartLifetime = {1};
    s.StartSize = {0.5f};
    s.Gravity = {0, -4, 0};
    s.ColorOverLife.Keys = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    s.SizeOverLife = FloatCurve({{0, 1}, {1, 3}});
    s.Bursts = {{0, {1}, 1, 0}};
    effect->SetSettings(s);
    holder->SetPosition({5, 0, 0});
    effect->Play();
    driver.RunFor(0.5);
    // Stops the test here if the count is wrong, since the next line takes the first particle.
    ASSERT_EQ(effect->ParticleCount(), 1);
    const Particle& p = effect->Particles()[0];
    // Thrown up at 2 units a second against 4 of gravity: the top, 0.5 high, at half a second.
    Vector3 at = effect->WorldPosition(p);
    EXPECT_NEAR(at.x, 5, 1e-5f);
    // Moving in steps of 1/64 s can miss the exact height by about 0.016, hence the wide
    // tolerance.
    EXPECT_NEAR(at.y, 0.5f, 0.02f);
    EXPECT_NEAR(p.Velocity.y, 0, 0.1f);
    // Half of the one-second life has passed: alpha is midway between 1 and 0, and the size is 0.5
    // times the curve's 2.
    EXPECT_NEAR(p.Tint.a, 0.5f, 0.02f);
    EXPECT_NEAR(p.Size, 1.0f, 0.02f);
}

TEST_F(ParticleEffectTest, WorldParticlesStayBehindWhenTheEffectMoves) {
    for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
        ParticleSettings s = Cannon();
        s.Gravity = {0, 0, 0};
        s.StartSpeed = {0};
        s.Space = space;
        // Clears the particles of the round before, so that the first particle belongs to the
        // space now being tested.
        effect->Stop(true, ParticleStopMode::StopEmittingAndClear);
        effect->SetSettings(s);
        holder->SetPosition({0, 0, 0});
        effect->Play();
        Step();
        Vector3 before = effect->WorldPosition(effect->Particles()[0]);
        holder->SetPosition({3, 0, 0});
        // No frame runs between the two readings, so a local particle must follow the holder's
        // position as soon as it is set.
        Vector3 after = effect->WorldPosition(effect->Particles()[0]);
        EXPECT_NEAR(after.x - before.x, space == ParticleSpace::Local ? 3.0f : 0.0f, 1e-5f);
    }
}

TEST_F(ParticleEffectTest, PlayStopAndClearReachTheEffectsBelow) {
    auto spark = SceneObject::Create("Spark", holder)->AddComponent<ParticleEffect>();
    spark->SetSettings(Cannon());
    effect->Play();
    EXPECT_TRUE(spark->IsPlaying());
    Step(4);
    // Also stops the child, so that it can be playing after Play(false) only if that call reached
    // it.
    effect->Stop();
    effect->Clear();
    EXPECT_EQ(spark->ParticleCount(), 0);
    EXPECT_EQ(effect->ParticleCount(), 0);
    effect->Play(false);
    EXPECT_FALSE(spark->IsPlaying());
}

TEST_F(ParticleEffectTest, NoMoreThanTheLargestCountAndNothingWhilePaused) {
    effect->MutableSettings().MaxParticles = 12;
    effect->Play();
    Step(10);
    EXPECT_EQ(effect->ParticleCount(), 12);
    // Emptied before the pause, so any particle emitted during it would show in the count.
    effect->Clear();
    const float cycle = effect->CycleTime();
    Time::SetTimeScale(0);
    Step(10);
    EXPECT_EQ(effect->ParticleCount(), 0);
    EXPECT_EQ(effect->CycleTime(), cycle);
    // An effect on unscaled time runs on while the game is paused.
    effect->MutableSettings().bUnscaledTime = true;
    Step();
    // Only the one frame after the switch is added; the ten paused frames are not made up for.
    EXPECT_FLOAT_EQ(effect->CycleTime(), cycle + 1.0f / 64);
}

}  // namespace
