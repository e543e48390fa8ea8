#pragma once

#include <memory>
#include <string>

#include "Services/Android/IAndroidBridge.h"

namespace Services::Android {

// The desktop stand-in for the phone: folders from the application, the build's version, the window as the
// display, the game's language setting, dialogs written to the log and vibrations shown as haptics.
class DesktopAndroidBridge : public IAndroidBridge {
public:
    static constexpr int DesktopApiLevel = 34;

    DesktopAndroidBridge();
    ~DesktopAndroidBridge() override;

    int ApiLevel() override { return DesktopApiLevel; }
    IAndroidActivity* CurrentActivity() override { return _activity.get(); }
    std::string DefaultLocaleLanguage() override;
    std::string StoreAddressPrefix() override { return s_storeAddressPrefix; }

    // Where review links point; a placeholder until a store listing exists.
    static void SetStoreAddressPrefix(std::string prefix) { s_storeAddressPrefix = std::move(prefix); }

private:
    static inline std::string s_storeAddressPrefix = "https://store.example";
    std::unique_ptr<IAndroidActivity> _activity;
};

}  // namespace Services::Android
