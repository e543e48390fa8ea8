/*
 * Turns a screen's pixel size into one scale factor, kept until another size is asked for or a
 * setting changes; making or freeing a scaler outdates the links that layout rectangles keep.
 */
#include "Engine/UI/ResolutionScaler.h"

#include <cmath>

#include "Engine/Fields.h"
#include "Engine/UI/LayoutRect.h"

namespace Engine {

ResolutionScaler::ResolutionScaler() { LayoutRect::StructureChanged(); }

ResolutionScaler::~ResolutionScaler() { LayoutRect::StructureChanged(); }

void ResolutionScaler::VisitFields(FieldVisitor& v) {
    v.Field("_referenceResolution", _referenceResolution);
    v.Field("_match", _match);
    _bLast = false;
}

float ResolutionScaler::ScaleFor(Vector2 pixelSize) const {
    if (_bLast && pixelSize == _lastPixelSize) return _lastScale;
    float scale = 1;
    // An empty size keeps the scale at 1, as its logarithm would not be finite.
    if (_referenceResolution.x > 0 && _referenceResolution.y > 0 && pixelSize.x > 0 && pixelSize.y > 0) {
        float byWidth = std::log2(pixelSize.x / _referenceResolution.x);
        float byHeight = std::log2(pixelSize.y / _referenceResolution.y);
        // For 2160 x 1920 pixels against 1080 x 1920 the logarithms are 1 and 0; a match of 0.5
        // gives exp2(0.5), about 1.41.
        scale = std::exp2(Math::Lerp(byWidth, byHeight, _match));
    }
    _bLast = true;
    _lastPixelSize = pixelSize;
    _lastScale = scale;
    return scale;
}

}  // namespace Engine
