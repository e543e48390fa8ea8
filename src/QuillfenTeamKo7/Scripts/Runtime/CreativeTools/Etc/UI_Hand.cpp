/*
 * Moves a hand image with the mouse and picks its sprite from the held buttons, once per frame.
 * Visibility depends on Shift alone, while position and sprite are updated regardless of it.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/CreativeTools/Etc/UI_Hand.h"

#include "Engine/Assets/SpriteField.h"
#include "Engine/Input.h"
#include "Engine/SceneObject.h"
#include "Engine/Screen.h"

using Engine::Input;
using Engine::KeyCode;
using Engine::MouseButton;

void UI_Hand::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_canvasRect", _canvasRect);
    v.Field("_handImage", _handImage);
    v.Field("_handOffSprite", _handOffSprite);
    v.Field("_handTapSprite", _handTapSprite);
    v.Field("_handSwipeSprite", _handSwipeSprite);
}

// The hand follows the mouse and changes its picture also while it is hidden, so it never shows up stale.
void UI_Hand::OnFrameUpdate() {
    if (!_handImage) return;
    _handImage->SetEnabled(Input::KeyHeld(KeyCode::LeftShift) || Input::KeyHeld(KeyCode::RightShift));
    if (_canvasRect) TrackingImageFromMouse(*_canvasRect, *_handImage);
    // The left button is tested first, so the swipe picture wins when both are held.
    if (Input::MouseButtonHeld(MouseButton::Left)) {
        _handImage->SetSprite(_handSwipeSprite);
    } else if (Input::MouseButtonHeld(MouseButton::Right)) {
        _handImage->SetSprite(_handTapSprite);
    } else {
        _handImage->SetSprite(_handOffSprite);
    }
}

void UI_Hand::TrackingImageFromMouse(const Engine::LayoutRect& canvasRect, Engine::ScreenImage& targetImage) const {
    const Engine::Vector2 size = canvasRect.Size();
    const int screenWidth = Engine::Screen::Width();
    // With a canvas 1080 wide on a screen 540 wide, k is 2, and a mouse x of 270 lands at 270 * 2
    // - 540 = 0, the centre. A screen width of 0 gives k = 0 instead of a division by zero.
    const float k = screenWidth > 0 ? size.x / static_cast<float>(screenWidth) : 0.0f;
    const Engine::Vector2 mouse = Input::PointerPosition();
    const float z = Transform().LocalPosition().z;
    targetImage.Transform().SetLocalPosition({mouse.x * k - size.x / 2, mouse.y * k - size.y / 2, z});
}
