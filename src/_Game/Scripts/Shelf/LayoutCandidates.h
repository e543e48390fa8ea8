#pragma once

#include <memory>
#include <vector>

#include "Engine/Assets/DataAsset.h"
#include "_Game/Scripts/Shelf/Layout.h"

namespace Game::Shelf {

// The row layouts a slot's front row may take, in order of preference.
class LayoutCandidates : public Engine::DataAsset {
public:
    std::vector<std::shared_ptr<Layout>> Candidates;

    void VisitFields(Engine::FieldVisitor& v) override;
};

}  // namespace Game::Shelf
