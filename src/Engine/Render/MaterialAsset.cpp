/*
 * Lists a material's surface and named floats for a field visitor, and looks floats up without
 * adding an entry for a missing name.
 */
#include "Engine/Render/MaterialAsset.h"

#include "Engine/Fields.h"

namespace Engine {

namespace {}

void MaterialAsset::VisitFields(FieldVisitor& v) {
    v.Field("Color", _surface.BaseColor);
    v.Field("Lit", _surface.bLit);
    v.Field("Dim", _surface.Dim);
    v.Field("Floats", _floats);
}

float MaterialAsset::GetFloat(const std::string& name, float fallback) const {
    auto found = _floats.find(name);
    return found != _floats.end() ? found->second : fallback;
}

}  // namespace Engine
