#pragma once

#include <string>

namespace Services::AdMediation {

// The ad formats the mediation serves.
enum class AdFormat { Interstitial, Rewarded, Banner };
const char* AdFormatName(AdFormat format);

// What the mediation tells about one ad it loaded or showed.
struct AdInfo {
    std::string AdUnitIdentifier;
    AdFormat Format = AdFormat::Interstitial;
    std::string NetworkName;  // the ad network that filled it; may be empty
    std::string Placement;    // the placement the show named; may be empty
    double Revenue = 0;       // what the impression earned, in dollars
};

// Why a load or a show failed.
struct AdErrorInfo {
    int Code = 0;
    std::string Message;
};

// What a rewarded ad grants.
struct AdReward {
    std::string Label;
    int Amount = 0;
};

// Whether the player must be asked for consent before personal data is used for ads.
enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

// What the mediation reports when its start has finished.
struct SdkConfiguration {
    bool bSuccessfullyInitialized = false;
    ConsentDialogState ConsentDialog = ConsentDialogState::Unknown;
};

enum class BannerPosition { TopCenter, BottomCenter };

struct AdColor {
    float R = 1, G = 1, B = 1, A = 1;
};

}  // namespace Services::AdMediation
