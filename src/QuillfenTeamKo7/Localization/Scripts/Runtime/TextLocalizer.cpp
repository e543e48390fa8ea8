/*
 * Looks the key up for each label when the object is created; a later SetKey changes no label by
 * itself, and an empty or unknown key blanks the text.
 */
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/TextLocalizer.h"

#include "Engine/Fields.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/ScreenText.h"
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/LocalizationManager.h"

namespace QuillfenTeamKo7 {

void TextLocalizer::VisitFields(Engine::FieldVisitor& v) { v.Field("_key", _key); }

void TextLocalizer::OnCreated() {
    for (const auto& text : Object().GetComponents<Engine::ScreenText>())
        if (text) text->SetText(LocalizationManager::Instance().Get(_key));
}

}  // namespace QuillfenTeamKo7
