/*
 * Turns an ad format into the lower-case name used in the service log; values outside the enum
 * give "unknown".
 */
#include "Services/AdMediation/AdTypes.h"

namespace Services::AdMediation {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
    }
    return "unknown";
}

}  // namespace Services::AdMediation
