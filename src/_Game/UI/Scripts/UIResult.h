#pragma once

#include <string_view>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Particles/ParticleEffect.h"
#include "Engine/Ref.h"
#include "_Game/Scripts/SceneSingleton.h"
#include "_Game/UI/Scripts/UIAppButton.h"
#include "_Game/UI/Scripts/UISimpleDialog.h"

namespace Game {

// The level-cleared dialog: one "next" button, and a burst of stars over the dialog half a second after it opens.
// The level flow shows it, waits while Result() is Show, hides it and goes on to the next level.
class UIResult : public SceneSingleton<UIResult> {
public:
    static constexpr std::string_view FullTypeName = "Game.UIResult";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

    enum class ResultType : int { Close = 0, Show = 1 };

    ResultType Result() const { return _result; }
    void Show();
    void Hide();

protected:
    void OnCreated() override;

private:
    // Tied to the dialog's life: leaving the scene within the half second ends it without touching the dialog.
    Engine::Task<void> PlayStar(Engine::CancellationToken token);

    Engine::Ref<UISimpleDialog> _dialog;
    Engine::Ref<UIAppButton> _nextButton;
    Engine::Ref<Engine::ParticleEffect> _starParticle;
    ResultType _result = ResultType::Close;
};

}  // namespace Game
