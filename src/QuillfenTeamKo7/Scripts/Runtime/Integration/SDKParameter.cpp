/*
 * Hands the members of the settings asset and of its nested records to a field visitor, each
 * paired with its name as a string. The outer VisitFields passes a nested record as one field, and
 * the record has a VisitFields of its own for what is inside it. A member added to the header
 * needs a line here too, or the visitor is not told of it.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKParameter.h"

namespace QuillfenTeamKo7::Integration {

void SDKParameter::MAXParameter::VisitFields(Engine::FieldVisitor& v) {
    v.Field("bannerAdUnitIdAndroid", bannerAdUnitIdAndroid);
    v.Field("bannerAdUnitIdIos", bannerAdUnitIdIos);
    v.Field("interstitialAdUnitIdAndroid", interstitialAdUnitIdAndroid);
    v.Field("interstitialAdUnitIdIos", interstitialAdUnitIdIos);
    v.Field("interstitialStartLevel", interstitialStartLevel);
    v.Field("interstitialStartTimer", interstitialStartTimer);
    v.Field("interstitialTimer", interstitialTimer);
    v.Field("privacyPolicy", privacyPolicy);
    v.Field("rewardedAdUnitIdAndroid", rewardedAdUnitIdAndroid);
    v.Field("rewardedAdUnitIdIos", rewardedAdUnitIdIos);
    v.Field("rvInterstitialTimer", rvInterstitialTimer);
    v.Field("sdkKey", sdkKey);
    v.Field("termsOfService", termsOfService);
}

void SDKParameter::AdjustParameter::VisitFields(Engine::FieldVisitor& v) {
    v.Field("android", android);
    v.Field("ios", ios);
}

void SDKParameter::AdMobParameter::VisitFields(Engine::FieldVisitor& v) {
    v.Field("android", android);
    v.Field("ios", ios);
}

void SDKParameter::FacebookParameter::VisitFields(Engine::FieldVisitor& v) {
    v.Field("appId", appId);
    v.Field("appName", appName);
}

// The strings repeat the member names to the letter, leading underscore and spelling included.
// Renaming a member leaves its field name as it was unless the string is changed too.
void SDKParameter::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_adjust", _adjust);
    v.Field("_admob", _admob);
    v.Field("_appName", _appName);
    v.Field("_bundleIdAndroid", _bundleIdAndroid);
    v.Field("_bundleIdIOs", _bundleIdIOs);
    v.Field("_facebook", _facebook);
    v.Field("_max", _max);
    v.Field("_googleServivesJson", _googleServivesJson);
    v.Field("_googleServivesInfo", _googleServivesInfo);
}

}  // namespace QuillfenTeamKo7::Integration
