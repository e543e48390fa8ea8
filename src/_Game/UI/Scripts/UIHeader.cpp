/*
 * Fills the header's level label, gauge and timer. Show sets up a level and must store the new
 * maximum before it calls SetGauge, which writes that maximum into the gauge text. Later calls to
 * SetGauge and SetTimer update their own parts, and each widget may be unassigned.
 */
#include "_Game/UI/Scripts/UIHeader.h"

#include <cmath>

#include "Engine/Fields.h"
#include "Engine/Log.h"
#include "Engine/SceneObject.h"
#include "Engine/Text/CompositeFormat.h"
#include "Engine/Tween/Tween.h"
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/LocalizationManager.h"

namespace Game {

void UIHeader::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_levelText", _levelText);
    v.Field("_timerText", _timerText);
    v.Field("_gaugeSlider", _gaugeSlider);
    v.Field("_gaugeText", _gaugeText);
}

std::string UIHeader::LevelLabel(const std::string& text, int level) {
    try {
        return Engine::CompositeFormat::Format(text, level);
    } catch (const Engine::FormatError& e) {
        Engine::Log::Warning(std::string("The level label is not a valid format, shown as it stands: ") + e.what());
        std::string label = text;
        const std::string number = std::to_string(level);
        // The search goes on behind the inserted number, so replaced text is not scanned again.
        // With level 12, "{0} of {" becomes "12 of {".
        for (size_t at = label.find("{0}"); at != std::string::npos; at = label.find("{0}", at + number.size()))
            label.replace(at, 3, number);
        return label;
    }
}

void UIHeader::Show(int level, int gaugeMax, float timer) {
    if (_levelText)
        _levelText->SetText(LevelLabel(QuillfenTeamKo7::LocalizationManager::Instance().Get("LEVEL"), level));
    _gaugeMax = gaugeMax;
    if (_gaugeSlider) {
        _gaugeSlider->SetMaxValue(static_cast<float>(gaugeMax));
        // Emptied directly, so the gauge of the previous level does not slide back; the tween in
        // SetGauge then runs from 0 to 0.
        _gaugeSlider->SetValue(0);
    }
    SetGauge(0);
    SetTimer(timer);
}

void UIHeader::SetGauge(int current) {
    if (_gaugeSlider) {
        Engine::Ref<Engine::ScreenSlider> slider = _gaugeSlider;
        // The slide starts from the value shown now, taken once: from 3 to 5 it passes 4 half way
        // through GaugeDuration, while the text below changes at once.
        const float from = slider->Value();
        Engine::Tween::Float([from] { return from; },
                             [slider](float value) {
                                 if (slider) slider->SetValue(value);
                             },
                             static_cast<float>(current), GaugeDuration)
            .SetEasing(Engine::Easing::Linear)
            .TieTo(slider->Object().Self());
    }
    if (_gaugeText) _gaugeText->SetText(Engine::CompositeFormat::Format("{0}/{1}", current, _gaugeMax));
}

void UIHeader::SetTimer(float timer) {
    if (_timerText) _timerText->SetText(FormatTime(timer));
}

std::string UIHeader::FormatTime(float time) {
    const int minutes = static_cast<int>(std::floor(time / 60.0f));
    // Fractions are cut off, not rounded: 125.7 gives 2 minutes and 5 seconds, shown as 2:05.
    const int seconds = static_cast<int>(std::floor(std::fmod(time, 60.0f)));
    return Engine::CompositeFormat::Format("{0:0}:{1:00}", minutes, seconds);
}

}  // namespace Game
