#pragma once

#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "Engine/SceneObject.h"

namespace Game::Shelf {

// The shelf's look in the scene: its model and the offset it hangs from. Set in the scene; nothing reads it.
class Visual : public Engine::SceneComponent {
public:
    void VisitFields(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::SceneObject> _model;
    Engine::Ref<Engine::SceneObject> _offset;
};

}  // namespace Game::Shelf
