#pragma once

#include <memory>
#include <string>

#include "Services/Android/IAndroidBridge.h"

namespace Services::Android {

// Holds the bridge in use: the desktop one unless a test or a platform build installs another.
class AndroidBridge {
public:
    static IAndroidBridge& Current();
    // An empty pointer restores the desktop bridge.
    static void SetCurrent(std::shared_ptr<IAndroidBridge> bridge);
    // The app's package id, as the store knows it.
    static std::string ApplicationIdentifier() { return s_applicationIdentifier; }
    static void SetApplicationIdentifier(std::string id) { s_applicationIdentifier = std::move(id); }

private:
    static inline std::string s_applicationIdentifier = "com.quillfen.shelfpack";
};

}  // namespace Services::Android
