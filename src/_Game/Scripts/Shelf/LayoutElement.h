#pragma once

#include "Engine/Fields.h"
#include "Engine/Math.h"

namespace Game::Shelf {

// One place of a shelf row: where it stands from the slot's anchor, and the widest item it takes (Size.x).
struct LayoutElement {
    Engine::Vector3 Position{0, 0, 0};
    Engine::Vector3 Size{0, 0, 0};

    void VisitFields(Engine::FieldVisitor& v) {
        v.Field("Position", Position);
        v.Field("Size", Size);
    }
};

}  // namespace Game::Shelf
