/*
 * Keeps a graphic's tint apart from its own colour and joins both with the canvas groups' opacity
 * only when the shown colour is asked for. CrossFadeColor sets up a fade and OnFrameUpdate carries
 * it on. The layout rectangle found on the object serves opacity, canvas lookup and hit tests
 * alike.
 */
#include "Engine/UI/ScreenGraphic.h"

#include "Engine/Fields.h"
#include "Engine/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/LayoutRect.h"

namespace Engine {
namespace {

Color Mix(Color a, Color b, float t) {
    return {Math::Lerp(a.r, b.r, t), Math::Lerp(a.g, b.g, t), Math::Lerp(a.b, b.b, t), Math::Lerp(a.a, b.a, t)};
}

}  // namespace

void ScreenGraphic::VisitFields(FieldVisitor& v) {
    v.Field("_color", _color);
    v.Field("_bPointerTarget", _bPointerTarget);
    // The visitor may have written the flag, so the list of pointer targets has to be made again.
    ++s_targetWrites;
}

void ScreenGraphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = _tint.a;
    // Starting from the current tint lets a new fade interrupt a running one without a jump.
    _fadeFrom = _tint;
    _fadeTo = target;
    _fadeElapsed = 0;
    _fadeDuration = duration;
    _bFadeUnscaled = ignoreTimeScale;
    // Ending here also keeps a zero duration out of the division in OnFrameUpdate.
    if (duration <= 0) {
        _tint = target;
        _bFading = false;
        return;
    }
    _bFading = true;
}

void ScreenGraphic::OnFrameUpdate() {
    if (!_bFading) return;
    _fadeElapsed += _bFadeUnscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    float t = Math::Clamp01(_fadeElapsed / _fadeDuration);
    _tint = t >= 1 ? _fadeTo : Mix(_fadeFrom, _fadeTo, t);
    if (t >= 1) _bFading = false;
}

float ScreenGraphic::GroupAlpha() const {
    if (const LayoutRect* rect = RectOrNull()) return CanvasGroup::EffectOn(*rect).Alpha;
    return CanvasGroup::EffectOn(Object()).Alpha;
}

Color ScreenGraphic::DisplayedColor() const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * GroupAlpha()};
}

Ref<LayoutRect> ScreenGraphic::Rect() const { return Ref<LayoutRect>(RectOrNull()); }

LayoutRect* ScreenGraphic::RectOrNull() const {
    // A null result is kept as well, until a rectangle is made or freed or the trees otherwise
    // change shape.
    if (_rectVersion != LayoutRect::StructureVersion()) {
        _rect = GetComponent<LayoutRect>().Get();
        _rectVersion = LayoutRect::StructureVersion();
    }
    return _rect;
}

Ref<Canvas> ScreenGraphic::OwnerCanvas() const {
    if (const LayoutRect* rect = RectOrNull()) return rect->OwnerCanvas();
    return Canvas::Of(Object());
}

bool ScreenGraphic::HitsLocalPoint(Vector2 local) const {
    LayoutRect* rect = RectOrNull();
    return rect && rect->LocalRect().Contains(local);
}

}  // namespace Engine
