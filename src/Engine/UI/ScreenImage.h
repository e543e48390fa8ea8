#pragma once

#include "Engine/UI/ScreenGraphic.h"
#include "Engine/UI/Sprite.h"

namespace Engine {

// How much of an image a fill amount below 1 shows.
enum class ImageFill {
    None,        // the whole image whatever the amount
    Horizontal,  // from the left
    Vertical,    // from the bottom
    Radial,      // clockwise from the top
};

// A picture or a plain panel on screen: sprite, colour, rounded corners, and a fill for gauges and timers.
class ScreenImage : public ScreenGraphic {
public:
    std::string_view TypeName() const override { return "Engine.ScreenImage"; }
    void VisitFields(FieldVisitor& visitor) override;

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }
    // Corner radius in canvas units; 0 gives sharp corners.
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius < 0 ? 0 : radius; }
    ImageFill Fill() const { return _fill; }
    void SetFill(ImageFill fill) { _fill = fill; }
    // 0..1 of the image shown along the fill.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Math::Clamp01(amount); }
    // Keeps the sprite's proportions inside the rectangle.
    bool PreservesAspect() const { return _bPreserveAspect; }
    void SetPreserveAspect(bool value) { _bPreserveAspect = value; }

private:
    Sprite _sprite;
    float _cornerRadius = 0;
    ImageFill _fill = ImageFill::None;
    float _fillAmount = 1;
    bool _bPreserveAspect = false;
};

}  // namespace Engine
