/*
 * Turns taps on the settings dialog into one stored answer that a caller polls through Result().
 * Show clears the answer and opens the dialog; a tap only stores a value, so closing is left to
 * the caller through Hide, which keeps the answer readable.
 */
#include "_Game/UI/Scripts/UISetting.h"

#include "Engine/Fields.h"
#include "QuillfenTeamKo7/Scripts/Runtime/VibrationManager.h"
#include "_Game/Scripts/SaveData/SettingDataSaver.h"

namespace Game {

void UISetting::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_resumeButton", _resumeButton);
    v.Field("_quitButton", _quitButton);
    v.Field("_closeButton", _closeButton);
    v.Field("_retryButton", _retryButton);
    v.Field("_hapticToggle", _hapticToggle);
}

void UISetting::OnCreated() {
    _uiSimpleDialog = GetComponent<UISimpleDialog>();
    Engine::Ref<UISetting> self(this);
    // Makes one click handler per answer. The handler tests its reference at the tap, not at
    // creation.
    auto answer = [self](ResultType result) {
        return [self, result] {
            if (self) self->_resultType = result;
        };
    };
    if (_resumeButton) _resumeButton->OnClickWithInterval.Assign(answer(ResultType::Resume));
    if (_closeButton) _closeButton->OnClickWithInterval.Assign(answer(ResultType::Close));
    if (_quitButton) _quitButton->OnClickWithInterval.Assign(answer(ResultType::Quit));
    if (_retryButton) _retryButton->OnClickWithInterval.Assign(answer(ResultType::Retry));
    if (_hapticToggle) {
        _hapticToggle->OnChanged = [](bool bOn) {
            QuillfenTeamKo7::VibrationManager::SetHapticsActive(bOn);
            auto& saver = SaveData::SettingDataSaver::Instance();
            saver.Data().Haptics = bOn;
            saver.Save();
        };
    }
}

void UISetting::Show() {
    // Drops the answer of the previous opening, which a polling caller would otherwise take for a
    // new tap.
    _resultType = ResultType::None;
    if (_uiSimpleDialog) _uiSimpleDialog->Show();
    // Set also raises OnChanged, so each opening runs the haptics handler and saves once.
    if (_hapticToggle) _hapticToggle->Set(SaveData::SettingDataSaver::Instance().Data().Haptics);
}

void UISetting::Hide() {
    if (_uiSimpleDialog) _uiSimpleDialog->Hide();
}

}  // namespace Game
