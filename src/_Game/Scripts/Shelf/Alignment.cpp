#include "_Game/Scripts/Shelf/Alignment.h"

#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Fields.h"

namespace Game::Shelf {

namespace {
const Engine::ComponentType<Alignment> s_type("Game.Shelf.Alignment");
}

void Alignment::VisitFields(Engine::FieldVisitor& v) { v.Field("_grids", _grids); }

}  // namespace Game::Shelf
