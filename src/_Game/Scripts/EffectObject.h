#pragma once

#include <functional>

#include "Engine/Math.h"
#include "Engine/Particles/ParticleEffect.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"

namespace Game {

// A particle effect that can be played at a point and tells its owner when it has stopped, so that effects can
// be pooled and reused.
class EffectObject : public Engine::SceneComponent {
public:
    // Raised once the effect has stopped (its last particle gone).
    std::function<void(EffectObject&)> OnStopped;

    // Moves the effect to `position` and plays it.
    void Play(Engine::Vector3 position);
    const Engine::Ref<Engine::ParticleEffect>& ParticleSystem() const { return _particleSystem; }

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::ParticleEffect> _particleSystem;
};

}  // namespace Game
