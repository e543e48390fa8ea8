#pragma once

#include "Engine/Render/SceneLighting.h"
#include "Engine/SceneComponent.h"

namespace Engine {

// The board's light: shines along its object's forward, over an ambient floor. The first active one lights the
// meshes of every camera; without one the default lighting is used.
class SceneLight : public SceneComponent {
public:
    std::string_view TypeName() const override { return "Engine.SceneLight"; }
    void VisitFields(FieldVisitor& visitor) override;

    // The lighting it gives now, its direction taken from the object.
    SceneLighting Lighting() const;
    void SetLighting(const SceneLighting& lighting);  // all but the direction, which the object's turn gives

private:
    SceneLighting _lighting;
};

}  // namespace Engine
