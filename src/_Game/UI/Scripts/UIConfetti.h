#pragma once

#include <string_view>

#include "Engine/Particles/ParticleEffect.h"
#include "Engine/Ref.h"
#include "_Game/Scripts/SceneSingleton.h"

namespace Game {

// The confetti of a cleared level: a shower from the top of the screen and a cannon from below.
class UIConfetti : public SceneSingleton<UIConfetti> {
public:
    static constexpr std::string_view FullTypeName = "Game.UIConfetti";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

    void Play();
    // Stops both and takes away what is already flying.
    void Stop();

private:
    Engine::Ref<Engine::ParticleEffect> _shower;
    Engine::Ref<Engine::ParticleEffect> _cannon;
};

}  // namespace Game
