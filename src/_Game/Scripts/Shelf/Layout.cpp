/*
 * Exposes a row layout's fields to visitors and tests an item width against its places.
 */
#include "_Game/Scripts/Shelf/Layout.h"

namespace Game::Shelf {

namespace {}

void Layout::VisitFields(Engine::FieldVisitor& v) {
    v.Field("Elements", Elements);
    v.Field("Candidates", Candidates);
}

bool Layout::HasPlaceFor(float width) const {
    // An equal width fits; a layout without places gives false.
    for (const LayoutElement& element : Elements)
        if (element.Size.x >= width) return true;
    return false;
}

}  // namespace Game::Shelf
