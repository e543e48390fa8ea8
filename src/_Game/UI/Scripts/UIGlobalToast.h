#pragma once

#include <string>
#include <string_view>

#include "Engine/Animation/StateAnimator.h"
#include "Engine/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/ScreenText.h"
#include "_Game/Scripts/SceneSingleton.h"

namespace Game {

// A short message slid in at the top or the bottom of the screen for a while ("No video is ready yet"). It never
// takes a tap, and its timer runs in real time, so it also goes away while the game stands paused.
class UIGlobalToast : public SceneSingleton<UIGlobalToast> {
public:
    static constexpr std::string_view FullTypeName = "Game.UIGlobalToast";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

    enum class Position : int { Header = 0, Footer = 1 };

    struct AnimatorHash {
        static int Idle();
        static int ShowHeader();
        static int ShowFooter();
    };

    void Show(const std::string& text, Position position, float duration);
    void Hide();

private:
    Engine::Ref<Engine::StateAnimator> _toastAnimator;
    Engine::Ref<Engine::ScreenText> _toastText;
    Engine::Tween _tween;
};

}  // namespace Game
