/*
 * Stores a light's settings and hands out copies aimed along the object's forward.
 */
#include "Engine/Render/SceneLight.h"

#include "Engine/Fields.h"
#include "Engine/SceneObject.h"

namespace Engine {

namespace {}

void SceneLight::VisitFields(FieldVisitor& v) {
    v.Field("_color", _lighting.LightColor);
    v.Field("_intensity", _lighting.Intensity);
    v.Field("_ambient", _lighting.Ambient);
    v.Field("_softness", _lighting.Softness);
}

SceneLighting SceneLight::Lighting() const {
    SceneLighting l = _lighting;
    // Overwrites the stored direction in the copy, so a direction given to SetLighting never shows
    // here; VisitFields leaves it out too.
    l.Direction = Object().Forward();
    return l;
}

void SceneLight::SetLighting(const SceneLighting& lighting) { _lighting = lighting; }

}  // namespace Engine
