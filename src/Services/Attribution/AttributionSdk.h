#pragma once

#include "Services/Attribution/DesktopAttributionSdk.h"
#include "Services/Attribution/IAttributionSdk.h"
#include "Services/Shared/ServiceSlot.h"

namespace Services::Attribution {

// The attribution service in use: AttributionSdk::Current(), SetCurrent(...).
using AttributionSdk = ServiceSlot<IAttributionSdk, DesktopAttributionSdk>;

}  // namespace Services::Attribution
