/*
 * Keeps a two-state switch in step with its two look objects and passes each Set on to one
 * listener.
 */
#include "_Game/UI/Scripts/UIToggle.h"

#include "Engine/Fields.h"
#include "Engine/SceneObject.h"

namespace Game {

void UIToggle::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_onObject", _onObject);
    v.Field("_offObject", _offObject);
}

void UIToggle::OnCreated() {
    _button = GetComponent<UIAppButton>();
    if (!_button) return;
    Engine::Ref<UIToggle> self(this);
    _button->OnClickWithInterval.Assign([self] {
        if (self) self->Set(!self->_bOn);
    });
}

void UIToggle::Set(bool bOn) {
    if (_onObject) _onObject->SetActive(bOn);
    if (_offObject) _offObject->SetActive(!bOn);
    // Stored before the listener runs, so a handler that reads IsOn() gets the new value.
    _bOn = bOn;
    if (OnChanged) OnChanged(bOn);
}

}  // namespace Game
