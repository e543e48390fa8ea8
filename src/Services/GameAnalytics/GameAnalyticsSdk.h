#pragma once

#include "Services/GameAnalytics/DesktopGameAnalyticsSdk.h"
#include "Services/GameAnalytics/IGameAnalyticsSdk.h"
#include "Services/Shared/ServiceSlot.h"

namespace Services::GameAnalytics {

// The game analytics in use: GameAnalyticsSdk::Current(), SetCurrent(...).
using GameAnalyticsSdk = ServiceSlot<IGameAnalyticsSdk, DesktopGameAnalyticsSdk>;

}  // namespace Services::GameAnalytics
