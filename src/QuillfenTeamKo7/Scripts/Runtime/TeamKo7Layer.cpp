/*
 * Describes this kit to the engine as one layer object: a name, a function that registers types
 * and a function that resets state. Install puts the common kit in first and then this layer. The
 * two functions are handed over as pointers and are not called directly here, which is why they
 * can stay private.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/TeamKo7Layer.h"

#include "Engine/Assets/AssetTypes.h"
#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Runtime.h"
#include "QuillfenKit/Scripts/QuillfenKitLayer.h"
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/LocalizationManager.h"
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/TextLocalizer.h"
#include "QuillfenTeamKo7/Scripts/Runtime/CreativeTools/Etc/UI_EndCard.h"
#include "QuillfenTeamKo7/Scripts/Runtime/CreativeTools/Etc/UI_Fail.h"
#include "QuillfenTeamKo7/Scripts/Runtime/CreativeTools/Etc/UI_Hand.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKParameter.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKProvider.h"
#include "QuillfenTeamKo7/Scripts/Runtime/VibrationManager.h"

namespace QuillfenTeamKo7 {

// The layer is a function-local static, so repeated calls return the same object and the reference
// stays valid until the process ends.
const Engine::RuntimeLayer& TeamKo7Layer::Layer() {
    static const Engine::RuntimeLayer layer{"QuillfenTeamKo7", &TeamKo7Layer::RegisterTypes, &TeamKo7Layer::Reset};
    return layer;
}

void TeamKo7Layer::Install() {
    Quillfen::QuillfenKitLayer::Install();
    Engine::Runtime::Install(Layer());
}

void TeamKo7Layer::RegisterTypes() {
    Engine::AssetTypes::Add<Integration::SDKParameter>("QuillfenTeamKo7.Integration.SDKParameter");
    Engine::ComponentTypes::Add<TextLocalizer>("QuillfenTeamKo7.TextLocalizer");
    // The recording overlays.
    Engine::ComponentTypes::Add<UI_EndCard>("QuillfenTeamKo7.UI_EndCard");
    Engine::ComponentTypes::Add<UI_Fail>("QuillfenTeamKo7.UI_Fail");
    // Registered without the namespace prefix that the other types carry. These strings are
    // separate from the C++ names, so renaming a class does not change them.
    Engine::ComponentTypes::Add<UI_Hand>("UI_Hand");
    UI_EndCard::RegisterAnimatedProperties();
    UI_Fail::RegisterAnimatedProperties();
}

// The haptic loop stops, the service hub is made anew (with fresh providers) on its next use, and the text table
// is read again on its next use.
void TeamKo7Layer::Reset() {
    VibrationManager::Reset();
    Integration::SDKProvider::ResetInstance();
    LocalizationManager::ResetInstance();
}

}  // namespace QuillfenTeamKo7
