/*
 * Passes an image's fields to a visitor, the base graphic's first, and reads the backdrop blur
 * from its material on each call.
 */
#include "Engine/UI/ScreenImage.h"

#include <cmath>

#include "Engine/Assets/SpriteField.h"
#include "Engine/Fields.h"

namespace Engine {

void ScreenImage::VisitFields(FieldVisitor& v) {
    ScreenGraphic::VisitFields(v);
    v.Field("_sprite", _sprite);
    v.Field("_cornerRadius", _cornerRadius);
    v.Field("_fill", _fill);
    v.Field("_fillAmount", _fillAmount);
    v.Field("_bPreserveAspect", _bPreserveAspect);
    v.Field("_material", _material);
}

}  // namespace Engine

namespace Engine {

float ScreenImage::BackdropBlur() const {
    if (!_material) return 0;
    const float blur = _material->GetFloat("_BlurScale", 0);
    // A NaN, infinite or negative blur counts as 0, so callers get a finite amount.
    return std::isfinite(blur) && blur > 0 ? blur : 0;
}

}  // namespace Engine
