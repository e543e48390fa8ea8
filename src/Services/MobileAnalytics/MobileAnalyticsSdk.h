#pragma once

#include "Services/MobileAnalytics/DesktopMobileAnalyticsSdk.h"
#include "Services/MobileAnalytics/IMobileAnalyticsSdk.h"
#include "Services/Shared/ServiceSlot.h"

namespace Services::MobileAnalytics {

// The mobile analytics in use: MobileAnalyticsSdk::Current(), SetCurrent(...).
using MobileAnalyticsSdk = ServiceSlot<IMobileAnalyticsSdk, DesktopMobileAnalyticsSdk>;

}  // namespace Services::MobileAnalytics
