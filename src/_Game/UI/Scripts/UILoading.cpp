/*
 * Raises and fades the loading curtain. Show turns the canvas on at full alpha; Hide runs a tween
 * to zero and only then turns the canvas off, so IsShow stays true during the fade.
 */
#include "_Game/UI/Scripts/UILoading.h"

#include "Engine/Fields.h"
#include "Engine/SceneObject.h"

namespace Game {

void UILoading::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_canvas", _canvas);
    v.Field("_canvasGroup", _canvasGroup);
}

bool UILoading::IsShow() const { return _canvas && _canvas->Object().ActiveSelf(); }

void UILoading::Show() {
    if (_canvas) _canvas->Object().SetActive(true);
    if (_canvasGroup) _canvasGroup->SetAlpha(1);
}

void UILoading::Hide() {
    Engine::Ref<Engine::CanvasGroup> group = _canvasGroup;
    Engine::Ref<Engine::Canvas> canvas = _canvas;
    // The fade starts from full alpha, whatever the group's current value is.
    auto tween = Engine::Tween::Float([] { return 1.0f; },
                                      [group](float alpha) {
                                          if (group) group->SetAlpha(alpha);
                                      },
                                      0.0f, FadeDuration)
                     .OnComplete([canvas] {
                         if (canvas) canvas->Object().SetActive(false);
                     });
    tween.TieTo(Object().Self());
}

}  // namespace Game
