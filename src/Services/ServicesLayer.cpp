#include "Services/ServicesLayer.h"

#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Runtime.h"
#include "Services/AdMediation/AdMediationSdk.h"
#include "Services/AdMediation/AdTestCards.h"
#include "Services/Attribution/AttributionComponent.h"
#include "Services/Attribution/AttributionSdk.h"
#include "Services/GameAnalytics/GameAnalyticsSdk.h"
#include "Services/Haptics/Haptics.h"
#include "Services/MobileAnalytics/MobileAnalyticsSdk.h"
#include "Services/Shared/MainThreadQueue.h"
#include "Services/Shared/ServiceLog.h"
#include "Services/Shared/ServiceSwitches.h"
#include "Services/Social/SocialSdk.h"

namespace Services {

const Engine::RuntimeLayer& ServicesLayer::Layer() {
    static const Engine::RuntimeLayer layer{"Services", &ServicesLayer::RegisterTypes, &ServicesLayer::Reset};
    return layer;
}

void ServicesLayer::Install() { Engine::Runtime::Install(Layer()); }

void ServicesLayer::RegisterTypes() {
    Engine::ComponentTypes::Add<AdMediation::AdTestCards>("Services.AdMediation.AdTestCards");
    Engine::ComponentTypes::Add<Attribution::AttributionComponent>("Services.Attribution.AttributionComponent");
}

// Callbacks still on their way are dropped before the services that would send them are replaced by fresh ones;
// the switches are read again from the data folder on next use.
void ServicesLayer::Reset() {
    Haptics::Haptics::Reset();
    MainThreadQueue::Reset();
    AdMediation::AdMediationSdk::Reset();
    Attribution::AttributionSdk::Reset();
    GameAnalytics::GameAnalyticsSdk::Reset();
    MobileAnalytics::MobileAnalyticsSdk::Reset();
    Social::SocialSdk::Reset();
    ServiceSwitches::Reset();
    ServiceLog::Reset();
}

}  // namespace Services
