#pragma once

#include "Engine/Fields.h"
#include "Engine/UI/ScreenText.h"
#include "QuillfenTeamKo7/Scripts/Runtime/CreativeTools/Etc/RecordingCard.h"

namespace QuillfenTeamKo7 {

// The end card of a recording: the game's name over a blurred picture of the board. The operator holds the space
// bar to show it and Escape to hide it; while a key is held its operation runs again every frame.
class UI_EndCard : public RecordingCard {
public:
    void VisitFields(Engine::FieldVisitor& v) override;
    // Lets animation clips drive BlurScale (the kit's layer calls it with its types).
    static void RegisterAnimatedProperties();

    // Writes the product name, shows the canvas and sets the trigger "Show".
    void Show();
    // Sets the trigger "Hide"; the canvas stays active (the animation hides what it shows).
    void Hide();

    const Engine::Ref<Engine::ScreenText>& AppNameText() const { return _appNameText; }

protected:
    void OnStarted() override;
    void OnFrameUpdate() override;

private:
    Engine::Ref<Engine::ScreenText> _appNameText;
};

}  // namespace QuillfenTeamKo7
