// An effect played at a point tells its owner once, when its last particle is gone.

#include "_Game/Scripts/EffectObject.h"

#include <vector>

#include <gtest/gtest.h>

#include "Engine/Particles/ParticleEffect.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "_Game/Support/GameTest.h"

using namespace Engine;
using Game::EffectObject;

namespace {

class EffectObjectTest : public GameTest {};

TEST_F(EffectObjectTest, PlaysWhereItIsToldAndReportsItsStopOnce) {
    auto object = SceneObject::Create("Sparkle");
    auto particles = object->AddComponent<ParticleEffect>();
    ParticleSettings settings;
    // Particles live 0.25 s, longer than the 0.1 s the effect emits, so the stop is due when the
    // last particle dies and not when emission ends.
    settings.Duration = 0.1f;
    settings.StartLifetime = 0.25f;
    settings.Bursts.push_back({0, 8, 1, 0.1f});
    particles->SetSettings(settings);
    auto effect = object->AddComponent<EffectObject>();
    std::vector<int64_t> stops;
    // The lambda holds the local handle and list by reference, so both must outlive the effect's
    // last report. Each call adds one entry, which makes the list's size the number of stops.
    effect->OnStopped = [&](EffectObject& stopped) {
        EXPECT_EQ(&stopped, effect.Get());
        stops.push_back(Time::FrameCount());
    };

    effect->Play({1, 2, 3});
    EXPECT_EQ(object->Position(), Vector3(1, 2, 3));
    EXPECT_TRUE(particles->IsPlaying());
    Step(5);
    EXPECT_GT(particles->ParticleCount(), 0);
    EXPECT_TRUE(stops.empty());
    // Runs on well past the last particle, so a stop reported twice would show in the count.
    Step(60);
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_EQ(stops.size(), 1u);

    // Played again, it reports again.
    effect->Play({0, 0, 0});
    // The list is not cleared between plays, so two entries mean one stop from each.
    Step(60);
    EXPECT_EQ(stops.size(), 2u);
}

}  // namespace
