/*
 * Keeps a value inside a range and shows its share by moving the fill rectangle's x anchors. The
 * setters for the value and the range go through SetValue, which clamps, stores, redraws and only
 * then raises the callback, so a listener sees the new state.
 */
#include "Engine/UI/ScreenSlider.h"

#include <cmath>

#include "Engine/Fields.h"
#include "Engine/UI/LayoutRect.h"

namespace Engine {

void ScreenSlider::VisitFields(FieldVisitor& v) {
    v.Field("_min", _min);
    v.Field("_max", _max);
    v.Field("_value", _value);
    v.Field("_bWholeNumbers", _bWholeNumbers);
    v.Field("_fill", _fill);
}

float ScreenSlider::Clamped(float value) const {
    // Sorting the bounds lets a reversed range work: a minimum of 10 and a maximum of 0 still
    // clamp to 0..10.
    float lo = std::fmin(_min, _max), hi = std::fmax(_min, _max);
    float v = value < lo ? lo : (value > hi ? hi : value);
    return _bWholeNumbers ? std::round(v) : v;
}

void ScreenSlider::SetMinValue(float min) {
    _min = min;
    // Clamps the held value to the new bound, which can raise OnValueChanged.
    SetValue(_value);
    UpdateVisuals();
}

void ScreenSlider::SetMaxValue(float max) {
    _max = max;
    SetValue(_value);
    UpdateVisuals();
}

void ScreenSlider::SetWholeNumbers(bool value) {
    _bWholeNumbers = value;
    SetValue(_value);
}

void ScreenSlider::SetValue(float value) {
    float next = Clamped(value);
    bool changed = next != _value;
    _value = next;
    UpdateVisuals();
    if (changed && OnValueChanged) OnValueChanged(_value);
}

float ScreenSlider::NormalizedValue() const {
    if (_max == _min) return 0;
    // In the range 2..6 a value of 3 gives 0.25; in the reversed range 6..2 it gives 0.75.
    return Math::Clamp01((_value - _min) / (_max - _min));
}

void ScreenSlider::SetNormalizedValue(float t) { SetValue(Math::Lerp(_min, _max, Math::Clamp01(t))); }

void ScreenSlider::SetFillRect(Ref<LayoutRect> fill) {
    _fill = std::move(fill);
    UpdateVisuals();
}

void ScreenSlider::UpdateVisuals() {
    LayoutRect* fill = _fill.Get();
    if (!fill) return;
    // Both anchors are read first so that their y parts stay as they were.
    Vector2 min = fill->AnchorMin(), max = fill->AnchorMax();
    min.x = 0;
    max.x = NormalizedValue();
    fill->SetAnchors(min, max);
}

}  // namespace Engine
