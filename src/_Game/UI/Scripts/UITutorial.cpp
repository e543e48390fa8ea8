/*
 * Drives the tutorial overlay: a message, a tapping finger and an item message with its highlight,
 * switched on and off separately under one canvas object. Creation starts with all of them hidden.
 * Show turns on the canvas alone, so the message and the finger need their own calls after it.
 */
#include "_Game/UI/Scripts/UITutorial.h"

#include "Engine/Fields.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/ScreenPoints.h"
#include "_Game/Scripts/CameraController.h"
#include "_Game/Scripts/UICameraController.h"

namespace Game {

int UITutorial::AnimatorHash::Tap() {
    static const int id = Engine::StateAnimator::NameToId("Tap");
    return id;
}

void UITutorial::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_canvas", _canvas);
    v.Field("_highlightLayer", _highlightLayer);
    v.Field("_finger", _finger);
    v.Field("_fingerAnimator", _fingerAnimator);
    v.Field("_midMessage", _midMessage);
    v.Field("_midMessageAnimator", _midMessageAnimator);
    v.Field("_midMessageText", _midMessageText);
    v.Field("_itemMessage", _itemMessage);
    v.Field("_itemFinger", _itemFinger);
}

void UITutorial::OnCreated() {
    Hide();
    HideMidMessage();
    HideFinger();
    HideItemMessage();
}

void UITutorial::Show() {
    if (_canvas) _canvas->SetActive(true);
}

void UITutorial::Hide() {
    // The parts are hidden before the canvas goes off, so a later Show does not bring back an old
    // finger or message.
    HideMidMessage();
    HideFinger();
    HideItemMessage();
    if (_canvas) _canvas->SetActive(false);
}

void UITutorial::ShowMidMessage(const std::string& text) {
    if (_midMessage) _midMessage->SetActive(true);
    if (_midMessageAnimator) {
        _midMessageAnimator->Play("Show");
        // A zero step applies the pose of the state just played within this call instead of a
        // frame later.
        _midMessageAnimator->Update(0);
    }
    if (_midMessageText) _midMessageText->SetText(text);
}

void UITutorial::HideMidMessage() {
    if (_midMessageAnimator) {
        // The message object stays active; its look is left to the animator's Hide state.
        _midMessageAnimator->Play("Hide");
        _midMessageAnimator->Update(0);
    }
}

void UITutorial::ShowFinger() {
    if (_finger) _finger->Object().SetActive(true);
    if (_fingerAnimator) _fingerAnimator->SetTrigger(AnimatorHash::Tap());
}

void UITutorial::HideFinger() {
    if (_finger) _finger->Object().SetActive(false);
}

void UITutorial::HideItemMessage() {
    if (_itemMessage) _itemMessage->SetActive(false);
    // The highlight belongs to the item message and ends with it.
    if (_highlightLayer) _highlightLayer->StopHighlight();
}

void UITutorial::SetFingerPosition(Engine::Vector3 pos, float offsetX, float offsetY) {
    if (!_finger || !_canvas) return;
    auto board = CameraController::Instance();
    auto screen = UICameraController::Instance();
    const Engine::Camera* boardCamera = board ? board->Camera().Get() : nullptr;
    const Engine::Camera* screenCamera = screen ? screen->Camera().Get() : nullptr;
    // Goes from the board to screen pixels through the board camera, then from there into the
    // canvas root's local units through the screen camera. The offsets are added last, so they do
    // not change with the board's distance or scale.
    const Engine::Vector2 screenPoint = Engine::ScreenPoints::WorldToScreenPoint(boardCamera, pos);
    auto root = _canvas->GetComponent<Engine::LayoutRect>();
    if (!root) return;
    Engine::Vector2 local{0, 0};
    Engine::ScreenPoints::ScreenPointToLocalPointInRect(*root, screenPoint, screenCamera, local);
    _finger->SetAnchoredPosition({local.x + offsetX, local.y + offsetY});
}

}  // namespace Game
