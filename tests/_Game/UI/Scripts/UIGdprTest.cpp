// The consent manager driving the game's consent screen "UI/UI_GDPR": what it stores, what it hands to the ads,
// when the dialog and the banner show.

#include "_Game/UI/Scripts/UIGdpr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/ComponentRegistry.h"
#include "Engine/StoredSettings.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/GDPRProvider.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/RecordingServices.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKProvider.h"
#include "_Game/Support/GameTest.h"

namespace {

using Engine::StoredSettings;
using Game::UIGdpr;
using QuillfenTeamKo7::GDPRProvider;
using QuillfenTeamKo7::Integration::SDKProvider;
using Services::AdMediation::ConsentDialogState;

class UIGdprTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        services.Install();
    }

    // The ads started, with the consent dialog applying to the player or not.
    void StartAds(ConsentDialogState consent) {
        services.Ads->ConsentDialog = consent;
        SDKProvider::Instance().Max().InitializeSDK({}, false, {}).Forget();
        services.Ads->CompleteInitialization(true);
        services.Ads->Recorder().Clear();
    }

    GDPRProvider& Gdpr() { return SDKProvider::Instance().GDPR(); }
    UIGdpr* Screen() { return dynamic_cast<UIGdpr*>(Gdpr().Screen()); }
    std::vector<std::string> Consents() { return services.Ads->Recorder().Calls("SetHasUserConsent"); }
    std::string Stored() {
        return std::to_string(StoredSettings::GetInt(GDPRProvider::KeyOfIsCompleted, -1)) + " " +
               std::to_string(StoredSettings::GetInt(GDPRProvider::KeyOfAdConsentGranted, -1)) + " " +
               std::to_string(StoredSettings::GetInt(GDPRProvider::KeyOfAnalyticsConsentGranted, -1));
    }
    // The player sets the switches and confirms.
    void Answer(bool ads, bool analytics) {
        ASSERT_TRUE(Screen() && Screen()->IsDialogOpen());
        Screen()->AdToggle()->Set(ads);
        Screen()->AnalyticsToggle()->Set(analytics);
        Step(15);  // the buttons take one click per interval
        Screen()->ConfirmButton()->Click();
        Step();
    }

    RecordingServices services;
};

TEST_F(UIGdprTest, StoredChoicesReadAsOneMeansTrue) {
    EXPECT_FALSE(GDPRProvider::IsCompleted());
    EXPECT_TRUE(GDPRProvider::AdConsentGranted());
    EXPECT_TRUE(GDPRProvider::AnalyticsConsentGranted());
    for (int stored : {0, 2, -1}) {
        StoredSettings::SetInt(GDPRProvider::KeyOfAnalyticsConsentGranted, stored);
        EXPECT_FALSE(GDPRProvider::AnalyticsConsentGranted()) << stored;
    }
    GDPRProvider::SetAdConsentGranted(false);
    GDPRProvider::SetIsCompleted(true);
    EXPECT_EQ(Stored(), "1 0 -1");
}

// A player the consent dialog does not apply to (or before the ads have started) is asked nothing, and nothing is
// stored or handed on; asking for the banner with both consents granted makes no screen.
TEST_F(UIGdprTest, ANonTargetIsAskedNothing) {
    auto beforeStart = Gdpr().InitializeAsync();
    EXPECT_TRUE(beforeStart.IsDone());
    StartAds(ConsentDialogState::DoesNotApply);
    auto check = Gdpr().InitializeAsync();
    EXPECT_TRUE(check.IsDone());
    Gdpr().ShowGdprBannerIfNeed();
    Gdpr().HideGdprBanner();
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_TRUE(Consents().empty());
    EXPECT_EQ(Stored(), "-1 -1 -1");
}

// A target who has not answered gets the first-run dialog preset to the stored choices; the answer is stored as
// 1/0 and the ad consent handed on. A refused consent brings the banner, whose tap reopens the dialog (hiding the
// banner meanwhile) preset to what was chosen; granting both then leaves the banner away.
TEST_F(UIGdprTest, ATargetIsAskedAndTheBannerReopensTheDialog) {
    StartAds(ConsentDialogState::Applies);
    auto check = Gdpr().InitializeAsync();
    Step();
    ASSERT_NE(Screen(), nullptr);
    EXPECT_FALSE(check.IsDone());
    EXPECT_EQ(Screen()->Title()->Text(), "Your Privacy");
    EXPECT_TRUE(Screen()->AdToggle()->IsOn());
    EXPECT_TRUE(Screen()->AnalyticsToggle()->IsOn());
    Answer(false, true);
    ASSERT_TRUE(check.IsDone());
    EXPECT_EQ(Stored(), "1 0 1");
    // Stored by the answer, then handed on again by the first-run check's end.
    EXPECT_EQ(Consents(), (std::vector<std::string>{"SetHasUserConsent(false)", "SetHasUserConsent(false)"}));

    Gdpr().ShowGdprBannerIfNeed();
    EXPECT_TRUE(Screen()->IsBannerShown());
    Step(15);
    Screen()->BannerButton()->Click();
    Step();
    EXPECT_TRUE(Screen()->IsDialogOpen());
    EXPECT_FALSE(Screen()->IsBannerShown());
    EXPECT_EQ(Screen()->Title()->Text(), "Review Your Choices");
    EXPECT_FALSE(Screen()->AdToggle()->IsOn());
    Answer(true, true);
    EXPECT_EQ(Stored(), "1 1 1");
    EXPECT_FALSE(Screen()->IsBannerShown());
    EXPECT_EQ(Consents().back(), "SetHasUserConsent(true)");
}

// An answered player who granted both is not asked again: the check only hands the ad consent on. One who refused
// a consent is asked again at every first-run check.
TEST_F(UIGdprTest, LaterChecksAskOnlyWhileAConsentIsRefused) {
    StartAds(ConsentDialogState::Applies);
    GDPRProvider::SetIsCompleted(true);
    auto granted = Gdpr().InitializeAsync();
    EXPECT_TRUE(granted.IsDone());
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(Consents(), (std::vector<std::string>{"SetHasUserConsent(true)"}));

    GDPRProvider::SetAnalyticsConsentGranted(false);
    auto refused = Gdpr().InitializeAsync();
    Step();
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Screen()->IsDialogOpen());
    EXPECT_FALSE(Screen()->AnalyticsToggle()->IsOn());
    Answer(true, false);
    EXPECT_TRUE(refused.IsDone());
}

// Two prompts never share the screen: the second waits for the first and then opens preset to what the first
// stored, and each stores its own answer.
TEST_F(UIGdprTest, ASecondPromptWaitsForTheFirst) {
    StartAds(ConsentDialogState::Applies);
    auto first = Gdpr().InitializeAsync();
    Gdpr().ShowDynamic();
    Step();
    EXPECT_EQ(Screen()->Title()->Text(), "Your Privacy");
    Answer(false, false);
    EXPECT_TRUE(first.IsDone());
    EXPECT_EQ(Stored(), "1 0 0");

    Step();
    ASSERT_TRUE(Screen()->IsDialogOpen());
    EXPECT_EQ(Screen()->Title()->Text(), "Privacy Settings");
    EXPECT_FALSE(Screen()->AdToggle()->IsOn());
    EXPECT_FALSE(Screen()->AnalyticsToggle()->IsOn());
    Answer(true, false);
    EXPECT_EQ(Stored(), "1 1 0");
    EXPECT_EQ(Engine::ComponentRegistry::FindAll<UIGdpr>(true).size(), 1u);
}

}  // namespace
