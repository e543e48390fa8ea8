#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Ref.h"
#include "Engine/Render/Texture.h"
#include "Engine/SceneComponent.h"
#include "Engine/UI/ScreenImage.h"

namespace Game {

// One row of a goal list's pictures, one screen image per slot (a packing box holds three).
class DebugKo7GoalCell : public Engine::SceneComponent {
public:
    static constexpr std::string_view FullTypeName = "Game.DebugKo7GoalCell";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& v) override;

    // Shows texture i in image i (switched on), whole and with its pivot at its bottom-left corner; images past the
    // list stay as they are. A list with more goals than the row has images stops at the first one beyond them
    // (see CheckFits): the row is left filled up to there and the caller's run ends.
    void Setup(const std::vector<std::shared_ptr<Engine::Texture>>& textures);

    // Throws std::out_of_range naming both counts when `goals` pictures do not fit `slots` images.
    static void CheckFits(size_t goals, size_t slots);

    const std::vector<Engine::Ref<Engine::ScreenImage>>& Images() const { return _images; }
    void SetImages(std::vector<Engine::Ref<Engine::ScreenImage>> images) { _images = std::move(images); }

private:
    std::vector<Engine::Ref<Engine::ScreenImage>> _images;
};

}  // namespace Game
