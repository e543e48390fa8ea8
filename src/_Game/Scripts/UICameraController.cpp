#include "_Game/Scripts/UICameraController.h"

namespace Game {

namespace {}

void UICameraController::OnCreated() {
    _camera = GetComponent<Engine::Camera>();
    if (_camera) _baseSize = _camera->OrthographicSize();
}

void UICameraController::Setup() {
    if (!_camera) return;
    const float baseAspect = _baseResolution.x / _baseResolution.y;
    const float aspect = _camera->Aspect();
    // From the scene's size every time, so a screen that became wider again gets its size back.
    _camera->SetOrthographicSize(aspect < baseAspect ? baseAspect / aspect * _baseSize : _baseSize);
}

}  // namespace Game
