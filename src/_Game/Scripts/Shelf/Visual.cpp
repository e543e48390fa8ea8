#include "_Game/Scripts/Shelf/Visual.h"

#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Fields.h"

namespace Game::Shelf {

namespace {
const Engine::ComponentType<Visual> s_type("Game.Shelf.Visual");
}

void Visual::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_model", _model);
    v.Field("_offset", _offset);
}

}  // namespace Game::Shelf
