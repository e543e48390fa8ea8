#include "_Game/Scripts/Gizmo.h"

#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Fields.h"

namespace Game {

namespace {
const Engine::ComponentType<Gizmo> s_type("Game.Gizmo");
}

void Gizmo::VisitFields(Engine::FieldVisitor& v) { v.Field("_color", _color); }

}  // namespace Game
