#pragma once

#include <string_view>

#include "Engine/Animation/StateAnimator.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"

namespace Game {

// Starts a badge's idle bounce at the point of its loop that the game's clock is at, so every badge on screen
// bounces in step, whenever it appeared.
class UIBadge : public Engine::SceneComponent {
public:
    std::string_view TypeName() const override { return "Game.UIBadge"; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

protected:
    void OnStarted() override;

private:
    Engine::Ref<Engine::StateAnimator> _animator;
};

}  // namespace Game
