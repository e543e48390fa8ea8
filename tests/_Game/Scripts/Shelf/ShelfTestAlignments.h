#pragma once

// Shelf alignments and row layouts built in code for tests of the layout.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets/Asset.h"
#include "Engine/SceneObject.h"
#include "_Game/Scripts/Shelf/Alignment.h"
#include "_Game/Scripts/Shelf/Layout.h"
#include "_Game/Scripts/Shelf/LayoutCandidates.h"
#include "_Game/Scripts/Shelf/LayoutGrid.h"

namespace BoardTest {

using Game::Shelf::Layout;
using Game::Shelf::LayoutCandidates;
using Game::Shelf::LayoutElement;

// A row layout of places (offset x from the slot anchor, widest item).
inline std::shared_ptr<Layout> MakeLayout(const std::string& name, std::vector<std::pair<float, float>> places) {
    auto layout = Engine::Asset::Make<Layout>("Assets/Test/" + name + ".asset");
    for (auto [x, width] : places) layout->Elements.push_back({{x, 0, 0}, {width, 0.3f, 0.3f}});
    return layout;
}

// The pointer a layout keeps to itself (or to another layout of its circle): it does not keep it alive, as the
// asset loader does for circles.
inline std::shared_ptr<Layout> Weak(const std::shared_ptr<Layout>& layout) {
    return std::shared_ptr<Layout>(std::shared_ptr<Layout>(), layout.get());
}

inline std::shared_ptr<LayoutCandidates> MakeCandidates(std::vector<std::shared_ptr<Layout>> candidates) {
    auto asset = Engine::Asset::Make<LayoutCandidates>("Assets/Test/Candidates.asset");
    asset->Candidates = std::move(candidates);
    return asset;
}

// An alignment with one grid per anchor, every grid offering the same front-row candidates.
inline Engine::Ref<Game::Shelf::Alignment> MakeAlignment(std::vector<Engine::Vector3> anchors,
                                                         const std::shared_ptr<LayoutCandidates>& candidates) {
    auto root = Engine::SceneObject::Create("Alignment");
    auto alignment = root->AddComponent<Game::Shelf::Alignment>();
    std::vector<Engine::Ref<Game::Shelf::LayoutGrid>> grids;
    for (size_t i = 0; i < anchors.size(); ++i) {
        auto gridObject = Engine::SceneObject::Create("Grid" + std::to_string(i), root.Get());
        gridObject->SetPosition(anchors[i]);
        auto grid = gridObject->AddComponent<Game::Shelf::LayoutGrid>();
        grid->SetLayoutCandidates(candidates);
        grids.push_back(grid);
    }
    alignment->SetGrids(std::move(grids));
    return alignment;
}

}  // namespace BoardTest
