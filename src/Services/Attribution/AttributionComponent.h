#pragma once

#include "Engine/SceneComponent.h"

namespace Services::Attribution {

// The attribution service's component: it lives on a scene object of its own beside the game, kept across
// scene loads, and has nothing to do each frame on a desktop.
class AttributionComponent : public Engine::SceneComponent {
protected:
    void OnCreated() override;
};

}  // namespace Services::Attribution
