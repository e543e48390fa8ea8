#include "Engine/UI/ScreenImage.h"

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
}

}  // namespace Engine
