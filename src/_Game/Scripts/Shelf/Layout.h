#pragma once

#include <memory>
#include <vector>

#include "Engine/Assets/DataAsset.h"
#include "_Game/Scripts/Shelf/LayoutElement.h"

namespace Game::Shelf {

// A row layout: the places of one shelf row in the order they are filled, and the layouts allowed for the row
// behind it, in order of preference (none: nothing may stand behind such a row). A layout may list itself.
class Layout : public Engine::DataAsset {
public:
    std::vector<LayoutElement> Elements;
    std::vector<std::shared_ptr<Layout>> Candidates;

    void VisitFields(Engine::FieldVisitor& v) override;

    // Whether any place takes an item of `width`.
    bool HasPlaceFor(float width) const;
};

}  // namespace Game::Shelf
