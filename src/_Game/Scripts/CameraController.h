#pragma once

#include <string_view>

#include "Engine/Camera.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/SceneObject.h"
#include "_Game/Scripts/SceneSingleton.h"

namespace Game {

// The board camera: it backs away along its view line on screens too narrow to show the whole shelf, so that at
// least 2.1 world units stay visible across the screen at the point it frames.
class CameraController : public SceneSingleton<CameraController> {
public:
    static constexpr std::string_view FullTypeName = "Game.CameraController";
    static constexpr float BaseWidth = 2.1f;  // world units that must stay visible across the screen

    const Engine::Ref<Engine::Camera>& Camera() const { return _camera; }

    // Fits the camera to the screen as it is now, from where the camera stood at the start of the scene.
    void Setup();
    // Moves the camera to look at `lookAt` from `position` with a field of view of `fov`, remembering the view.
    void FocusIn(Engine::Vector3 position, Engine::Vector3 lookAt, float fov);
    // Goes back to the remembered view over `duration` seconds, turning towards the framed point.
    void FocusOut(float duration);

    // The point the camera frames (set in the scene; code-built boards set it before the start).
    void SetBasePoint(Engine::Ref<Engine::SceneObject> basePoint) { _basePoint = std::move(basePoint); }
    Engine::Vector3 BasePosition() const { return _basePosition; }
    float BaseDistance() const { return _baseDistance; }

    void VisitFields(Engine::FieldVisitor& v) override;

protected:
    void OnStarted() override;

private:
    void TakeStartValues();

    Engine::Ref<Engine::SceneObject> _basePoint;
    float _baseDistance = 0;
    Engine::Vector3 _basePosition{0, 0, 0};
    Engine::Ref<Engine::Camera> _camera;
    Engine::Vector3 _focusLookAt{0, 0, 0};
    float _originFieldOfView = 0;
    Engine::Vector3 _originPosition{0, 0, 0};
    Engine::Vector3 _startPosition{0, 0, 0};
    bool _bStartValuesTaken = false;
};

}  // namespace Game
