#pragma once

#include "Engine/SceneComponent.h"

namespace Engine {

class LayoutRect;

// Opacity and pointer rules for a whole subtree of screen elements: a fading curtain or a dialog being hidden.
// Groups nest: alphas multiply, and any group above that is not interactable or does not block the pointer
// switches that off for everything below it.
class CanvasGroup : public SceneComponent {
public:
    CanvasGroup();
    ~CanvasGroup() override;
    CanvasGroup(const CanvasGroup&) = delete;
    CanvasGroup& operator=(const CanvasGroup&) = delete;

    std::string_view TypeName() const override { return "Engine.CanvasGroup"; }
    void VisitFields(FieldVisitor& visitor) override;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool Interactable() const { return _bInteractable; }
    void SetInteractable(bool value) { _bInteractable = value; }
    bool BlocksPointer() const { return _bBlocksPointer; }
    void SetBlocksPointer(bool value) { _bBlocksPointer = value; }

    // What the enabled groups on `object` and above it add up to.
    struct Effect {
        float Alpha = 1;
        bool Interactable = true;
        bool BlocksPointer = true;
    };
    static Effect EffectOn(const SceneObject& object);
    // The same for the rectangle's object, from the groups its links hold.
    static Effect EffectOn(const LayoutRect& rect);

private:
    float _alpha = 1;
    bool _bInteractable = true;
    bool _bBlocksPointer = true;
};

}  // namespace Engine
