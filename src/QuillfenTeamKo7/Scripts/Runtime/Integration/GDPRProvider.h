#pragma once

namespace QuillfenTeamKo7 {

// The player's choices on personal data for ads and for analytics, kept in the stored settings ("GDPR_IsCompleted",
// "GDPR_AdConsentGranted", "GDPR_AnalyticsConsentGranted", each 1 for true). With nothing stored the dialog
// counts as not answered and both consents as granted. Setting one writes the stored settings at once.
//
// The service hub owns one; at start-up it reads the analytics consent to switch the mobile-analytics
// collection. The consent dialog and banner come with the ad screens.
class GDPRProvider {
public:
    static constexpr const char* KeyOfIsCompleted = "GDPR_IsCompleted";
    static constexpr const char* KeyOfAdConsentGranted = "GDPR_AdConsentGranted";
    static constexpr const char* KeyOfAnalyticsConsentGranted = "GDPR_AnalyticsConsentGranted";

    GDPRProvider() = default;

    static bool IsCompleted();
    static void SetIsCompleted(bool value);
    static bool AdConsentGranted();
    static void SetAdConsentGranted(bool value);
    static bool AnalyticsConsentGranted();
    static void SetAnalyticsConsentGranted(bool value);
};

}  // namespace QuillfenTeamKo7
