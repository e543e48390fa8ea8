/*
 * Fits the camera to the screen width and moves it into and out of a close view. TakeStartValues
 * records the starting pose once, and Setup works from that record, so repeated fits do not add
 * up. FocusIn saves the current position and field of view before changing them, and FocusOut
 * tweens back to them, so FocusIn must come first.
 */
#include "_Game/Scripts/CameraController.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "Engine/Fields.h"
#include "Engine/Log.h"
#include "Engine/Tween/Tween.h"

namespace Game {

namespace {}

using Engine::Vector3;

void CameraController::VisitFields(Engine::FieldVisitor& v) { v.Field("_basePoint", _basePoint); }

void CameraController::OnStarted() { TakeStartValues(); }

// Once per scene, at the start or at the first fitting if that comes first.
void CameraController::TakeStartValues() {
    // A second reading could come after Setup or FocusIn has moved the camera and would take that
    // place for the start.
    if (_bStartValuesTaken) return;
    _bStartValuesTaken = true;
    _camera = GetComponent<Engine::Camera>();
    _startPosition = Transform().Position();
    // Without a base point, the camera frames the point one unit ahead, which makes the base
    // distance 1.
    _basePosition = _basePoint ? _basePoint->Position() : _startPosition + Transform().Forward();
    _baseDistance = glm::length(_basePosition - _startPosition);
    Engine::Log::Info(fmt::format("Camera: basePosition: {0}, baseDistance: {1}", Engine::Math::ToString(_basePosition),
                                  _baseDistance));
}

void CameraController::Setup() {
    TakeStartValues();
    if (!_camera) return;
    // This is half the visible height at distance 1, so w below is the full visible width at the
    // base distance.
    const float h = std::tan(_camera->FieldOfView() * 0.5f * Engine::Math::Deg2Rad);
    const float aspect = _camera->Aspect();
    const float w = aspect * h * 2 * _baseDistance;
    if (w < BaseWidth) {
        // The distance at which BaseWidth just fits. With a 60 degree field of view, aspect 0.5
        // and base distance 3, h is about 0.577 and w about 1.73, under 2.1, so the camera stands
        // about 3.64 from the base point.
        Transform().SetPosition(_basePosition - Transform().Forward() * ((BaseWidth / aspect) / (2 * h)));
    } else {
        // Wide enough from where it started: go back there, undoing the fit of a narrower screen before.
        Transform().SetPosition(_startPosition);
    }
}

void CameraController::FocusIn(Vector3 position, Vector3 lookAt, float fov) {
    if (!_camera) return;
    _originPosition = Transform().Position();
    _originFieldOfView = _camera->FieldOfView();
    _focusLookAt = lookAt;
    Transform().SetPosition(position);
    Transform().LookAt(lookAt);
    _camera->SetFieldOfView(fov);
}

void CameraController::FocusOut(float duration) {
    if (!_camera) return;
    Engine::Ref<Engine::SceneObject> self = Object().Self();
    Engine::Ref<Engine::Camera> camera = _camera;
    Engine::Tween::Move(self, _originPosition, duration).SetEasing(Engine::Easing::Linear);
    // The three tweens share one duration and linear easing, so position, field of view and aim
    // arrive together.
    Engine::Tween::Float([camera] { return camera ? camera->FieldOfView() : 0.0f; },
                         [camera](float fov) {
                             if (camera) camera->SetFieldOfView(fov);
                         },
                         _originFieldOfView, duration)
        .SetEasing(Engine::Easing::Linear)
        .TieTo(self);
    const Vector3 from = _focusLookAt;
    const Vector3 to = _basePosition;
    // The getter keeps its own copy of this 0, so the tween runs from 0 to 1 and the setter uses
    // that value to slide the aim from the focus point to the base point.
    float progress = 0;
    Engine::Tween::Float([progress] { return progress; },
                         [self, from, to](float t) {
                             if (self) self->LookAt(Engine::Math::Lerp(from, to, Engine::Math::Clamp01(t)));
                         },
                         1.0f, duration)
        .SetEasing(Engine::Easing::Linear)
        .TieTo(self);
}

}  // namespace Game
