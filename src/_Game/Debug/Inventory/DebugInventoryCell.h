#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Engine/Ref.h"
#include "Engine/Render/Texture.h"
#include "Engine/SceneComponent.h"
#include "Engine/UI/ScreenImage.h"
#include "Engine/UI/ScreenText.h"

namespace Game {

// One cell of the thumbnail gallery: the kind's picture and its name.
class DebugInventoryCell : public Engine::SceneComponent {
public:
    static constexpr std::string_view FullTypeName = "Game.DebugInventoryCell";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& v) override;

    // The image shows the whole texture with its pivot at the bottom-left corner (none: the image's own colour);
    // the label shows `text`.
    void Setup(const std::shared_ptr<Engine::Texture>& texture, const std::string& text);

    // A sprite of the whole texture, its pivot at the bottom-left corner; an empty one for no texture.
    static Engine::Sprite WholeSprite(const std::shared_ptr<Engine::Texture>& texture);

    const Engine::Ref<Engine::ScreenImage>& Image() const { return _image; }
    const Engine::Ref<Engine::ScreenText>& Text() const { return _text; }

private:
    Engine::Ref<Engine::ScreenImage> _image;
    Engine::Ref<Engine::ScreenText> _text;
};

}  // namespace Game
