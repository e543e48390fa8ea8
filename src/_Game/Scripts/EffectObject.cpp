/*
 * Passes the particle effect's stop on to this object's own OnStopped; without a particle effect,
 * Play does nothing.
 */
#include "_Game/Scripts/EffectObject.h"

namespace Game {

namespace {}

void EffectObject::OnCreated() {
    _particleSystem = GetComponent<Engine::ParticleEffect>();
    if (!_particleSystem) return;
    _particleSystem->SetStopAction(Engine::ParticleStopAction::Callback);
    // The callback holds a Ref, checked on each call, rather than a bare this.
    Engine::Ref<EffectObject> self(this);
    _particleSystem->OnStopped = [self](Engine::ParticleEffect&) {
        if (self && self->OnStopped) self->OnStopped(*self);
    };
}

void EffectObject::Play(Engine::Vector3 position) {
    if (!_particleSystem) return;
    _particleSystem->Transform().SetPosition(position);
    _particleSystem->Play();
}

}  // namespace Game
