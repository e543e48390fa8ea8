/*
 * Exposes the ordered slot list to field visitors as "_grids".
 */
#include "_Game/Scripts/Shelf/Alignment.h"

#include "Engine/Fields.h"

namespace Game::Shelf {

namespace {}

void Alignment::VisitFields(Engine::FieldVisitor& v) { v.Field("_grids", _grids); }

}  // namespace Game::Shelf
