#pragma once

#include <string_view>

#include "Engine/Animation/StateAnimator.h"
#include "Engine/Ref.h"
#include "Engine/UI/ScreenText.h"
#include "_Game/Scripts/SceneSingleton.h"

namespace Game {

// The hint item's widget: the item icon with the number the player holds, or a lock.
class UIHint : public SceneSingleton<UIHint> {
public:
    static constexpr std::string_view FullTypeName = "Game.UIHint";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

    static int Status();

    void Show(int num);
    void Hide();

private:
    Engine::Ref<Engine::StateAnimator> _animator;
    Engine::Ref<Engine::SceneObject> _item;
    Engine::Ref<Engine::SceneObject> _lock;
    Engine::Ref<Engine::ScreenText> _numText;
    Engine::Ref<Engine::ScreenText> _lockText;
};

}  // namespace Game
