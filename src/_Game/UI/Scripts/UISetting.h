#pragma once

#include <string_view>

#include "Engine/Ref.h"
#include "_Game/Scripts/SceneSingleton.h"
#include "_Game/UI/Scripts/UIAppButton.h"
#include "_Game/UI/Scripts/UISimpleDialog.h"
#include "_Game/UI/Scripts/UIToggle.h"

namespace Game {

// The settings dialog: resume, quit, close and retry, and the haptics switch, which applies and saves the
// player's choice at once (and again at every opening).
class UISetting : public SceneSingleton<UISetting> {
public:
    static constexpr std::string_view FullTypeName = "Game.UISetting";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

    enum class ResultType : int { None = 0, Resume = 1, Quit = 2, Retry = 3, Close = 4 };

    ResultType Result() const { return _resultType; }
    void Show();
    void Hide();

protected:
    void OnCreated() override;

private:
    Engine::Ref<UIAppButton> _resumeButton;
    Engine::Ref<UIAppButton> _quitButton;
    Engine::Ref<UIAppButton> _closeButton;
    Engine::Ref<UIAppButton> _retryButton;
    Engine::Ref<UIToggle> _hapticToggle;
    ResultType _resultType = ResultType::None;
    Engine::Ref<UISimpleDialog> _uiSimpleDialog;
};

}  // namespace Game
