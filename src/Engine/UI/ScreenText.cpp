/*
 * Hands the base graphic's fields to the visitor first, then the text's own, each under its member
 * name.
 */
#include "Engine/UI/ScreenText.h"

#include "Engine/Fields.h"

namespace Engine {

void ScreenText::VisitFields(FieldVisitor& v) {
    ScreenGraphic::VisitFields(v);
    v.Field("_text", _text);
    v.Field("_fontSize", _fontSize);
    v.Field("_alignment", _alignment);
    v.Field("_bWrap", _bWrap);
    v.Field("_minFontSize", _minFontSize);
    v.Field("_lineSpacing", _lineSpacing);
}

}  // namespace Engine
