/*
 * Exposes the marker's colour to field visitors under the key "_color".
 */
#include "_Game/Scripts/Gizmo.h"

#include "Engine/Fields.h"

namespace Game {

namespace {}

void Gizmo::VisitFields(Engine::FieldVisitor& v) { v.Field("_color", _color); }

}  // namespace Game
