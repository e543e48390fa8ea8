#pragma once

#include <cstdint>
#include <string_view>

#include "Engine/Camera.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "_Game/Scripts/SceneSingleton.h"

namespace Game {

// The screen camera: it widens its view on screens narrower than 9:16 so the screens keep their width, and hands
// out rising sorting orders so that the newest dialog is drawn above the older ones.
class UICameraController : public SceneSingleton<UICameraController> {
public:
    static constexpr std::string_view FullTypeName = "Game.UICameraController";

    const Engine::Ref<Engine::Camera>& Camera() const { return _camera; }

    // Fits the orthographic size to the screen as it is now, from the size the scene gave the camera.
    void Setup();
    // The next sorting order: 101 first, then one more at every call.
    int32_t MaxOrderInLayer() { return _orderInLayer++; }

    float BaseSize() const { return _baseSize; }

protected:
    void OnCreated() override;

private:
    Engine::Vector2 _baseResolution{1080, 1920};
    float _baseSize = 0;
    Engine::Ref<Engine::Camera> _camera;
    int32_t _orderInLayer = 101;
};

}  // namespace Game
