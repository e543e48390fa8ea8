#pragma once

#include "Engine/Fields.h"
#include "QuillfenTeamKo7/Scripts/Runtime/CreativeTools/Etc/RecordingCard.h"

namespace QuillfenTeamKo7 {

// The fail card of a recording, over a blurred picture of the board. The operator holds F to show it and Escape
// to hide it; while a key is held its operation runs again every frame.
class UI_Fail : public RecordingCard {
public:
    void VisitFields(Engine::FieldVisitor& v) override;
    // Lets animation clips drive BlurScale (the kit's layer calls it with its types).
    static void RegisterAnimatedProperties();

    // Shows the canvas and sets the trigger "Show".
    void Show();
    // Sets the trigger "Hide"; the canvas stays active (the animation hides what it shows).
    void Hide();

protected:
    void OnStarted() override;
    void OnFrameUpdate() override;
};

}  // namespace QuillfenTeamKo7
