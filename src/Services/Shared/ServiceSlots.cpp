// A fresh engine gets fresh outside services: every slot goes back to a new desktop implementation.

#include "Engine/Runtime.h"
#include "Services/AdMediation/AdMediationSdk.h"
#include "Services/Attribution/AttributionSdk.h"
#include "Services/GameAnalytics/GameAnalyticsSdk.h"
#include "Services/MobileAnalytics/MobileAnalyticsSdk.h"
#include "Services/Social/SocialSdk.h"

namespace Services {
namespace {

[[maybe_unused]] const bool s_resetHooked = (Engine::Runtime::OnReset([] {
                                                 AdMediation::AdMediationSdk::Reset();
                                                 Attribution::AttributionSdk::Reset();
                                                 GameAnalytics::GameAnalyticsSdk::Reset();
                                                 MobileAnalytics::MobileAnalyticsSdk::Reset();
                                                 Social::SocialSdk::Reset();
                                             }),
                                             true);

}  // namespace
}  // namespace Services
