#pragma once

#include "Engine/Fields.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ScreenImage.h"
#include "Engine/UI/Sprite.h"

// A hand that stands in for the finger in a recording: it follows the mouse, shows while a Shift key is held,
// and changes its picture while a button is held: a swipe with the left button, a tap with the right one.
class UI_Hand : public Engine::SceneComponent {
public:
    void VisitFields(Engine::FieldVisitor& v) override;

    // Puts the image where the mouse is, in the units of the canvas: the canvas's width over the screen's width
    // scales both axes, and the canvas's centre is the origin. The image keeps the hand's own local z.
    void TrackingImageFromMouse(const Engine::LayoutRect& canvasRect, Engine::ScreenImage& targetImage) const;

    const Engine::Ref<Engine::ScreenImage>& HandImage() const { return _handImage; }
    const Engine::Sprite& HandOffSprite() const { return _handOffSprite; }
    const Engine::Sprite& HandTapSprite() const { return _handTapSprite; }
    const Engine::Sprite& HandSwipeSprite() const { return _handSwipeSprite; }

protected:
    void OnFrameUpdate() override;

private:
    Engine::Ref<Engine::LayoutRect> _canvasRect;
    Engine::Ref<Engine::ScreenImage> _handImage;
    Engine::Sprite _handOffSprite;
    Engine::Sprite _handTapSprite;
    Engine::Sprite _handSwipeSprite;
};
