/*
 * Keeps the process-wide bridge in a function-local static, built on first use.
 */
#include "Services/Android/AndroidBridge.h"

#include "Services/Android/DesktopAndroidBridge.h"

namespace Services::Android {
namespace {

std::shared_ptr<IAndroidBridge>& Installed() {
    static std::shared_ptr<IAndroidBridge> bridge = std::make_shared<DesktopAndroidBridge>();
    return bridge;
}

}  // namespace

IAndroidBridge& AndroidBridge::Current() { return *Installed(); }

void AndroidBridge::SetCurrent(std::shared_ptr<IAndroidBridge> bridge) {
    // Replacing drops this holder's share of the old bridge, so don't keep references from
    // Current() across it.
    Installed() = bridge ? std::move(bridge) : std::make_shared<DesktopAndroidBridge>();
}

}  // namespace Services::Android
