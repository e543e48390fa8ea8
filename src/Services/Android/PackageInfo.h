#pragma once

#include <cstdint>
#include <string>

namespace Services::Android {

// The platform's package record of the installed app.
struct PackageInfo {
    std::string VersionName;
    int32_t VersionCode = 0;
};

}  // namespace Services::Android
