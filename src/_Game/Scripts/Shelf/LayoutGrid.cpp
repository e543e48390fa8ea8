/*
 * Exposes the slot's shared candidates asset to field visitors as "_layoutCandidates".
 */
#include "_Game/Scripts/Shelf/LayoutGrid.h"

#include "Engine/Fields.h"

namespace Game::Shelf {

namespace {}

void LayoutGrid::VisitFields(Engine::FieldVisitor& v) { v.Field("_layoutCandidates", _layoutCandidates); }

}  // namespace Game::Shelf
