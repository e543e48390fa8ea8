#include "_Game/Scripts/Shelf/LayoutCandidates.h"

#include "Engine/Assets/AssetTypes.h"

namespace Game::Shelf {

namespace {
const Engine::AssetType<LayoutCandidates> s_type("Game.Shelf.LayoutCandidates");
}

void LayoutCandidates::VisitFields(Engine::FieldVisitor& v) { v.Field("Candidates", Candidates); }

}  // namespace Game::Shelf
