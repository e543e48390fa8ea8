#pragma once

#include <functional>
#include <string_view>

#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "_Game/UI/Scripts/UIAppButton.h"

namespace Game {

// An on/off switch on a button: a tap flips it; Set shows the on or the off look and always tells OnChanged,
// also when the value stays the same, so that opening a screen applies the stored setting again.
class UIToggle : public Engine::SceneComponent {
public:
    std::string_view TypeName() const override { return "Game.UIToggle"; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

    bool IsOn() const { return _bOn; }
    void Set(bool bOn);

    std::function<void(bool)> OnChanged;

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::SceneObject> _onObject;
    Engine::Ref<Engine::SceneObject> _offObject;
    bool _bOn = true;
    Engine::Ref<UIAppButton> _button;
};

}  // namespace Game
