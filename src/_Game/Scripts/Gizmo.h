#pragma once

#include "Engine/Math.h"
#include "Engine/SceneComponent.h"

namespace Game {

// A marker for scene building: in the editor's view it shows a wire sphere of radius 1 in its colour. The game
// draws nothing for it.
class Gizmo : public Engine::SceneComponent {
public:
    static constexpr float Radius = 1;

    Engine::Color GetColor() const { return _color; }

    void VisitFields(Engine::FieldVisitor& v) override;

private:
    Engine::Color _color = Engine::Color::White();
};

}  // namespace Game
