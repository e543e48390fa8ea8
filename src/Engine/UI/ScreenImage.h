#pragma once

#include <memory>

#include "Engine/Render/MaterialAsset.h"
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
    // A material with a "_BlurScale" float makes the image a frosted pane: it shows what was drawn behind it,
    // blurred that much (nothing at 0), under its own colour.
    const std::shared_ptr<MaterialAsset>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<MaterialAsset> material) { _material = std::move(material); }
    // The blur of the material, 0 without one.
    float BackdropBlur() const;

private:
    Sprite _sprite;
    float _cornerRadius = 0;
    ImageFill _fill = ImageFill::None;
    float _fillAmount = 1;
    bool _bPreserveAspect = false;
    std::shared_ptr<MaterialAsset> _material;
};

}  // namespace Engine
