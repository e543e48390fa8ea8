#pragma once

#include <memory>
#include <string>

#include "Services/Android/DisplayMetrics.h"
#include "Services/Android/IAlertDialogBuilder.h"
#include "Services/Android/IVibrator.h"
#include "Services/Android/PackageInfo.h"

namespace Services::Android {

// The running activity of the game, as far as the native utilities ask it anything. Platform failures (an I/O
// error while resolving a folder, a missing package) are raised as exceptions.
class IAndroidActivity {
public:
    virtual ~IAndroidActivity() = default;
    // The app's private files and cache folders, resolved to canonical paths.
    virtual std::string FilesDirCanonicalPath() = 0;
    virtual std::string CacheDirCanonicalPath() = 0;
    virtual std::string PackageName() = 0;
    virtual PackageInfo GetPackageInfo(const std::string& packageName, int flags) = 0;
    // The default display's metrics: the app area, or the full screen with the system bars (API level 17+).
    virtual DisplayMetrics DefaultDisplayMetrics() = 0;
    virtual DisplayMetrics DefaultDisplayRealMetrics() = 0;
    virtual std::unique_ptr<IAlertDialogBuilder> NewAlertDialogBuilder() = 0;
    // The vibrator system service; null when the device has none.
    virtual IVibrator* VibratorService() = 0;
};

}  // namespace Services::Android
