#pragma once

#include <string_view>

#include "Engine/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "_Game/Scripts/SceneSingleton.h"

namespace Game {

// The curtain over the screen while a level is built: up at once, faded out over half a second.
class UILoading : public SceneSingleton<UILoading> {
public:
    static constexpr std::string_view FullTypeName = "Game.UILoading";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

    static constexpr float FadeDuration = 0.5f;

    bool IsShow() const;
    void Show();
    void Hide();

private:
    Engine::Ref<Engine::Canvas> _canvas;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
};

}  // namespace Game
