#include "Engine/UI/ResolutionScaler.h"

#include <cmath>

#include "Engine/Fields.h"

namespace Engine {

void ResolutionScaler::VisitFields(FieldVisitor& v) {
    v.Field("_referenceResolution", _referenceResolution);
    v.Field("_match", _match);
}

float ResolutionScaler::ScaleFor(Vector2 pixelSize) const {
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0 || pixelSize.x <= 0 || pixelSize.y <= 0) return 1;
    float byWidth = std::log2(pixelSize.x / _referenceResolution.x);
    float byHeight = std::log2(pixelSize.y / _referenceResolution.y);
    return std::exp2(Math::Lerp(byWidth, byHeight, _match));
}

}  // namespace Engine
