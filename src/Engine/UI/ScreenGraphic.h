#pragma once

#include <cstdint>

#include "Engine/Math.h"
#include "Engine/SceneComponent.h"

namespace Engine {

class Canvas;
class LayoutRect;

// The drawn part of a screen element (an image or a text): its colour, whether it catches the pointer, and the
// tint that buttons cross-fade on it. The renderer reads the colour it shows from DisplayedColor(); the shape is
// the element's layout rectangle.
class ScreenGraphic : public SceneComponent {
public:
    void VisitFields(FieldVisitor& visitor) override;
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    // Whether a tap on this element stops here (a pointer target) or goes through it.
    bool IsPointerTarget() const { return _bPointerTarget; }
    void SetPointerTarget(bool value) {
        _bPointerTarget = value;
        ++s_targetWrites;
    }
    // Goes up with every write of any graphic's pointer-target flag (the fields included): the hit tests' list of
    // pointer targets compares against it.
    static uint64_t TargetWrites() { return s_targetWrites; }

    // Fades the tint to `target` over `duration` seconds (at once when zero or less), in unscaled time when asked;
    // without `useAlpha` the tint's alpha stays.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    // The tint now (white when nothing was faded) and where it is heading.
    Color TintColor() const { return _tint; }
    Color TintTarget() const { return _fadeTo; }
    bool IsFading() const { return _bFading; }

    // The opacity of the canvas groups above.
    float GroupAlpha() const;
    // The colour on screen: the colour times the tint, its alpha also times the groups' opacity.
    Color DisplayedColor() const;

    Ref<LayoutRect> Rect() const;
    // The rectangle on this object, or null; kept until the screen trees change shape.
    LayoutRect* RectOrNull() const;
    Ref<Canvas> OwnerCanvas() const;
    // Whether a point in the element's local units (from its pivot) is on it: inside the rectangle by default.
    virtual bool HitsLocalPoint(Vector2 local) const;

protected:
    void OnFrameUpdate() override;

private:
    Color _color = Color::White();
    bool _bPointerTarget = true;

    Color _tint = Color::White();
    Color _fadeFrom = Color::White();
    Color _fadeTo = Color::White();
    float _fadeElapsed = 0;
    float _fadeDuration = 0;
    bool _bFadeUnscaled = false;
    bool _bFading = false;

    mutable LayoutRect* _rect = nullptr;
    mutable uint64_t _rectVersion = 0;

    static inline uint64_t s_targetWrites = 0;
};

}  // namespace Engine
