#pragma once

#include "Services/Shared/ServiceSlot.h"
#include "Services/Social/DesktopSocialSdk.h"
#include "Services/Social/ISocialSdk.h"

namespace Services::Social {

// The social platform in use: SocialSdk::Current(), SetCurrent(...).
using SocialSdk = ServiceSlot<ISocialSdk, DesktopSocialSdk>;

}  // namespace Services::Social
