#pragma once

#include "Engine/Math.h"
#include "Engine/SceneComponent.h"

namespace Engine {

// Scales a root canvas so that a layout made for a reference resolution fits the screen. The match blends between
// fitting the width (0) and fitting the height (1), on a logarithmic scale so that halving and doubling weigh the
// same. The game lays its screens out for 1080 x 1920.
class ResolutionScaler : public SceneComponent {
public:
    ResolutionScaler();
    ~ResolutionScaler() override;
    ResolutionScaler(const ResolutionScaler&) = delete;
    ResolutionScaler& operator=(const ResolutionScaler&) = delete;

    std::string_view TypeName() const override { return "Engine.ResolutionScaler"; }
    void VisitFields(FieldVisitor& visitor) override;

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) {
        _referenceResolution = resolution;
        _bLast = false;
    }
    float Match() const { return _match; }
    void SetMatch(float match) {
        _match = Math::Clamp01(match);
        _bLast = false;
    }

    // Canvas units per pixel for a screen of `pixelSize`.
    float ScaleFor(Vector2 pixelSize) const;

private:
    Vector2 _referenceResolution{1080, 1920};
    float _match = 0;

    // The last answer, asked for many times a frame for the same screen.
    mutable bool _bLast = false;
    mutable Vector2 _lastPixelSize{0, 0};
    mutable float _lastScale = 1;
};

}  // namespace Engine
