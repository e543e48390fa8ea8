#include "_Game/Scripts/Shelf/LayoutGrid.h"

#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Fields.h"

namespace Game::Shelf {

namespace {
const Engine::ComponentType<LayoutGrid> s_type("Game.Shelf.LayoutGrid");
}

void LayoutGrid::VisitFields(Engine::FieldVisitor& v) { v.Field("_layoutCandidates", _layoutCandidates); }

}  // namespace Game::Shelf
