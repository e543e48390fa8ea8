#pragma once

#include <functional>
#include <string_view>

#include "Engine/Animation/StateAnimator.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "Engine/UI/Canvas.h"

namespace Game {

// Shows and hides one dialog through the dialog's animator ("Show", "Hide" and their immediate forms) and puts
// the dialog's canvas in front of every dialog shown before it. The dialog's object stays active throughout:
// what the player sees, and whether the dialog catches taps, is the animator's doing.
class UISimpleDialog : public Engine::SceneComponent {
public:
    std::string_view TypeName() const override { return "Game.UISimpleDialog"; }

    static int ShowHash();
    static int ShowImmediatelyHash();
    static int HideHash();
    static int HideImmediatelyHash();

    void Show();
    void ShowImmediately();
    void Hide();
    void HideImmediately();

    bool IsShow() const { return _bShow; }
    // The canvas's sorting order now (0 without a canvas).
    int SortingOrder();

    // Raised by the back key while the dialog is shown.
    std::function<void()> OnBackClicked;

protected:
    void OnStarted() override;
    void OnFrameUpdate() override;

private:
    Engine::StateAnimator* Animator();
    Engine::Canvas* DialogCanvas();
    void Open(int trigger);

    Engine::Ref<Engine::StateAnimator> _animator;
    bool _bShow = false;
    Engine::Ref<Engine::Canvas> _canvas;
};

}  // namespace Game
