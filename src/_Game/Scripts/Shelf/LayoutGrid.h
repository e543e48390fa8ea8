#pragma once

#include <memory>

#include "Engine/SceneComponent.h"
#include "_Game/Scripts/Shelf/LayoutCandidates.h"

namespace Game::Shelf {

// One slot of a shelf alignment: its object's world position is the slot's anchor, and its candidates choose
// the layout of the slot's front row.
class LayoutGrid : public Engine::SceneComponent {
public:
    const std::shared_ptr<Game::Shelf::LayoutCandidates>& LayoutCandidates() const { return _layoutCandidates; }
    void SetLayoutCandidates(std::shared_ptr<Game::Shelf::LayoutCandidates> candidates) {
        _layoutCandidates = std::move(candidates);
    }

    void VisitFields(Engine::FieldVisitor& v) override;

private:
    std::shared_ptr<Game::Shelf::LayoutCandidates> _layoutCandidates;
};

}  // namespace Game::Shelf
