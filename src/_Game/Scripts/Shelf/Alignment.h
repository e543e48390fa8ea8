#pragma once

#include <vector>

#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "_Game/Scripts/Shelf/LayoutGrid.h"

namespace Game::Shelf {

// The root of a shelf alignment template: its slots, in slot order.
class Alignment : public Engine::SceneComponent {
public:
    const std::vector<Engine::Ref<LayoutGrid>>& Grids() const { return _grids; }
    void SetGrids(std::vector<Engine::Ref<LayoutGrid>> grids) { _grids = std::move(grids); }

    void VisitFields(Engine::FieldVisitor& v) override;

private:
    std::vector<Engine::Ref<LayoutGrid>> _grids;
};

}  // namespace Game::Shelf
