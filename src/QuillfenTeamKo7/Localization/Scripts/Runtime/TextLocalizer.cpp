#include "QuillfenTeamKo7/Localization/Scripts/Runtime/TextLocalizer.h"

#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Fields.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/ScreenText.h"
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/LocalizationManager.h"

namespace QuillfenTeamKo7 {

namespace {
const Engine::ComponentType<TextLocalizer> s_type("QuillfenTeamKo7.TextLocalizer");
}

void TextLocalizer::VisitFields(Engine::FieldVisitor& v) { v.Field("_key", _key); }

void TextLocalizer::OnCreated() {
    for (const auto& text : Object().GetComponents<Engine::ScreenText>())
        if (text) text->SetText(LocalizationManager::Instance().Get(_key));
}

}  // namespace QuillfenTeamKo7
