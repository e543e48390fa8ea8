#pragma once

#include <string>

#include "Services/Android/IAndroidActivity.h"

namespace Services::Android {

// What the game reaches of the Android platform: the current activity, the API level, the default locale and
// the store's web site. Every call asks again; nothing is cached by the callers.
class IAndroidBridge {
public:
    virtual ~IAndroidBridge() = default;
    virtual int ApiLevel() = 0;
    // Null while the player has no activity.
    virtual IAndroidActivity* CurrentActivity() = 0;
    // Two-letter language code of the default locale ("ja", "en").
    virtual std::string DefaultLocaleLanguage() = 0;
    // Scheme and host of the store's web site, before "/store/apps/details".
    virtual std::string StoreAddressPrefix() = 0;
};

}  // namespace Services::Android
