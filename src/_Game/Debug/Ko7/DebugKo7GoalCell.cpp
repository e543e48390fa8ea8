/*
 * Puts a goal list's textures into the row's images in order, and holds the size check that the
 * composed picture of goal rows shares.
 */
#include "_Game/Debug/Ko7/DebugKo7GoalCell.h"

#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Fields.h"
#include "Engine/SceneObject.h"
#include "_Game/Debug/Inventory/DebugInventoryCell.h"

namespace Game {

void DebugKo7GoalCell::VisitFields(Engine::FieldVisitor& v) { v.Field("_images", _images); }

void DebugKo7GoalCell::CheckFits(size_t goals, size_t slots) {
    if (goals > slots)
        throw std::out_of_range(fmt::format("A goal row has {0} pictures; this goal list has {1} goals", slots, goals));
}

void DebugKo7GoalCell::Setup(const std::vector<std::shared_ptr<Engine::Texture>>& textures) {
    for (size_t i = 0; i < textures.size(); ++i) {
        // Reaching this index means there are more textures than images, so CheckFits throws
        // before the access below. Five textures in a three-image row fill three images first.
        if (i >= _images.size()) CheckFits(textures.size(), _images.size());
        const Engine::Ref<Engine::ScreenImage>& image = _images[i];
        // An unassigned image still uses up its slot: its texture is skipped and the later ones
        // keep their positions.
        if (!image) continue;
        image->Object().SetActive(true);
        image->SetSprite(DebugInventoryCell::WholeSprite(textures[i]));
    }
}

}  // namespace Game
