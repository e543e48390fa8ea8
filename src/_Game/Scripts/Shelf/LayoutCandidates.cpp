/*
 * Exposes the preference-ordered layout list to field visitors as "Candidates".
 */
#include "_Game/Scripts/Shelf/LayoutCandidates.h"

namespace Game::Shelf {

namespace {}

void LayoutCandidates::VisitFields(Engine::FieldVisitor& v) { v.Field("Candidates", Candidates); }

}  // namespace Game::Shelf
