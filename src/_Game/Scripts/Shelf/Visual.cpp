/*
 * Passes both scene references to a field visitor, each under its member name.
 */
#include "_Game/Scripts/Shelf/Visual.h"

#include "Engine/Fields.h"

namespace Game::Shelf {

namespace {}

void Visual::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_model", _model);
    v.Field("_offset", _offset);
}

}  // namespace Game::Shelf
