#pragma once

#include "Services/AdMediation/DesktopAdMediationSdk.h"
#include "Services/AdMediation/IAdMediationSdk.h"
#include "Services/Shared/ServiceSlot.h"

namespace Services::AdMediation {

// The ad mediation in use: AdMediationSdk::Current(), SetCurrent(...).
using AdMediationSdk = ServiceSlot<IAdMediationSdk, DesktopAdMediationSdk>;

}  // namespace Services::AdMediation
