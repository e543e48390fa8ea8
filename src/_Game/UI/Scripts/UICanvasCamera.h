#pragma once

#include <string_view>

#include "Engine/SceneComponent.h"

namespace Game {

// Shows the canvas on its object through the screen camera, as the dialogs do, so that the header, the toast, the
// tutorial, the confetti and the curtain take their place among the dialogs by sorting order (a canvas without
// a camera would be drawn over all of them).
class UICanvasCamera : public Engine::SceneComponent {
public:
    std::string_view TypeName() const override { return "Game.UICanvasCamera"; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override { Bind(); }
    void OnEnabled() override { Bind(); }
    void OnStarted() override { Bind(); }

private:
    void Bind();

    float _planeDistance = 15;
};

}  // namespace Game
