/*
 * Gives the fixed names used for progression statuses and ad kinds in logged and recorded calls.
 */
#include "Services/GameAnalytics/IGameAnalyticsSdk.h"

namespace Services::GameAnalytics {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Started:
            return "Started";
        case ProgressionStatus::Completed:
            return "Completed";
        case ProgressionStatus::Failed:
            return "Failed";
    }
    // Reached only by a value cast from outside the enum.
    return "Unknown";
}

const char* AdKindName(AdKind kind) { return kind == AdKind::Interstitial ? "Interstitial" : "Reward"; }

}  // namespace Services::GameAnalytics
