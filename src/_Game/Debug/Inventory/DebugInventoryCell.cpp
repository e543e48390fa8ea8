/*
 * Shows one texture and one label in a gallery cell. Setup wraps the texture in a sprite through
 * WholeSprite, which the goal rows use as well.
 */
#include "_Game/Debug/Inventory/DebugInventoryCell.h"

#include "Engine/Fields.h"

namespace Game {

void DebugInventoryCell::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_image", _image);
    v.Field("_text", _text);
}

Engine::Sprite DebugInventoryCell::WholeSprite(const std::shared_ptr<Engine::Texture>& texture) {
    Engine::Sprite sprite;
    if (texture) {
        sprite.Image = texture;
        // The area is given in texture pixels, so it covers the full picture whatever its size.
        sprite.Area = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        sprite.Pivot = {0, 0};
    }
    return sprite;
}

void DebugInventoryCell::Setup(const std::shared_ptr<Engine::Texture>& texture, const std::string& text) {
    // Image and label are each optional; a template that lacks one still shows the other.
    if (_image) _image->SetSprite(WholeSprite(texture));
    if (_text) _text->SetText(text);
}

}  // namespace Game
