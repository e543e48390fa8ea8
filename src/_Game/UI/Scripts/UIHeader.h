#pragma once

#include <string>
#include <string_view>

#include "Engine/Ref.h"
#include "Engine/UI/ScreenSlider.h"
#include "Engine/UI/ScreenText.h"
#include "_Game/Scripts/SceneSingleton.h"

namespace Game {

// The bar at the top of the game: the level, a gauge of the boxes packed so far, and a timer.
class UIHeader : public SceneSingleton<UIHeader> {
public:
    static constexpr std::string_view FullTypeName = "Game.UIHeader";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

    static constexpr float GaugeDuration = 0.3f;

    void Show(int level, int gaugeMax, float timer);
    void SetGauge(int current);
    void SetTimer(float timer);

    static std::string FormatTime(float time);
    // The label of a level from the table's "LEVEL" text. A text whose braces do not make a valid format still
    // shows, with the level put in for each "{0}" and a warning, so that a slip in the table never stops a level.
    static std::string LevelLabel(const std::string& text, int level);

private:
    Engine::Ref<Engine::ScreenText> _levelText;
    Engine::Ref<Engine::ScreenText> _timerText;
    Engine::Ref<Engine::ScreenSlider> _gaugeSlider;
    Engine::Ref<Engine::ScreenText> _gaugeText;
    int _gaugeMax = 0;
};

}  // namespace Game
