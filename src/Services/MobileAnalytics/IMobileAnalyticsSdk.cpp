/*
 * Turns a dependency status into fixed text spelled like its enumerator; the result is a string
 * literal, so callers never free it.
 */
#include "Services/MobileAnalytics/IMobileAnalyticsSdk.h"

namespace Services::MobileAnalytics {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

}  // namespace Services::MobileAnalytics
