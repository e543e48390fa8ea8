#pragma once

#include <functional>

#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"

namespace Engine {

class LayoutRect;

// A gauge: a value between a minimum and a maximum, shown by a fill rectangle that stretches from the left edge
// of its parent to the value's share of it (the fill's maximum x anchor follows the value).
class ScreenSlider : public SceneComponent {
public:
    std::string_view TypeName() const override { return "Engine.ScreenSlider"; }
    void VisitFields(FieldVisitor& visitor) override;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetMinValue(float min);
    void SetMaxValue(float max);
    // Clamped to the range (and rounded when the slider takes whole numbers only).
    float Value() const { return _value; }
    void SetValue(float value);
    // The value's share of the range, 0..1 (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    bool WholeNumbers() const { return _bWholeNumbers; }
    void SetWholeNumbers(bool value);

    const Ref<LayoutRect>& FillRect() const { return _fill; }
    void SetFillRect(Ref<LayoutRect> fill);

    // Raised when the value changes.
    std::function<void(float)> OnValueChanged;

protected:
    void OnCreated() override { UpdateVisuals(); }

private:
    float Clamped(float value) const;
    void UpdateVisuals();

    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _bWholeNumbers = false;
    Ref<LayoutRect> _fill;
};

}  // namespace Engine
