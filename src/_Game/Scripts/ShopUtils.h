#pragma once

#include "Engine/DateTime.h"

namespace Game {

// The shop's day: a new one begins at each 05:00 local time after the player's last visit.
class ShopUtils {
public:
    // Stores now (local time) as the last visit and saves the player record.
    static void SaveLastLoginTime();
    static Engine::DateTime GetLastLoginTime();
    // At least one 05:00 lies between the last visit and now (always so before the first visit).
    static bool IsDayOverFromLastLogin();
};

}  // namespace Game
