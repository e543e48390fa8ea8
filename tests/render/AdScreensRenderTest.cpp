// The local test ads' cards and the consent screen drawn over a live board, the way the window draws them. Each
// test keeps its picture: in a temporary folder, or in SHELFPACK_SCREENS_DIR when set (docs/screens holds the
// pictures of the shipped look; scripts/update-screenshots.sh refreshes them).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Application.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/SceneManager.h"
#include "Engine/Screen.h"
#include "GLTestContext.h"
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/LocalizationManager.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/GDPRProvider.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKProvider.h"
#include "Services/AdMediation/AdMediationSdk.h"
#include "Services/AdMediation/AdTestCards.h"
#include "Services/AdMediation/DesktopAdMediationSdk.h"
#include "_Game/Scripts/GameController.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/Support/GameTest.h"
#include "_Game/UI/Scripts/UIGdpr.h"
#include "_Game/UI/Scripts/UILoading.h"

using namespace Engine;
using Services::AdMediation::DesktopAdMediationSdk;

namespace {

class AdScreensRenderTest : public GameTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        REQUIRE_GL();
        Screen::SetSize(540, 960);
        Application::SetSystemLanguage(GetParam());
        QuillfenTeamKo7::LocalizationManager::ResetInstance();
        // The scene "Game" plays level 2 beneath the ads.
        SceneManager::LoadNow(std::string(Game::GameController::SceneName));
        Game::SaveData::PlayerDataSaver::Instance().Data().Level = 2;
        Game::UILoading::Instance()->Hide();
        for (int i = 0; i < 240 && !Board(); ++i) Step();
        Step(60);

        sdk = std::dynamic_pointer_cast<DesktopAdMediationSdk>(Services::AdMediation::AdMediationSdk::Shared());
        ASSERT_TRUE(sdk);
        sdk->SetAutoClose(false);  // as in the window: the player closes the cards
        sdk->Initialize({"inter-1", "rv-1", "banner-1"});
        Step();
        sdk->LoadInterstitial("inter-1");
        sdk->LoadRewardedAd("rv-1");
        driver.RunFor(DesktopAdMediationSdk::LoadSeconds + 0.1);
    }

    bool Board() {
        auto controller = ComponentRegistry::FindFirst<Game::GameController>(false);
        return controller && controller->GetContext().IsPickEnabled;
    }

    static Image Draw() { return GLTestContext::DrawScreen(); }

    Image Keep(const std::string& what) {
        Image image = Draw();
        GLTestContext::Keep(image, dataDir / "screens", what + "-" + GetParam());
        return image;
    }

    // The colour of the picture at a point given in fractions of the screen from the top left.
    static Rgba8 At(const Image& image, float x, float y) {
        return image.Pixel(static_cast<int>(x * (image.Width() - 1)), static_cast<int>(y * (image.Height() - 1)));
    }

    std::shared_ptr<DesktopAdMediationSdk> sdk;
};

// The interstitial card covers the board; its close button comes after a moment and ends the ad.
TEST_P(AdScreensRenderTest, InterstitialCard) {
    const Image before = Draw();
    sdk->ShowInterstitial("inter-1", "level_end", "");
    Step();
    ASSERT_TRUE(ComponentRegistry::FindFirst<Services::AdMediation::AdTestCards>(true));
    driver.RunFor(DesktopAdMediationSdk::CloseButtonSeconds + 0.1);
    const Image card = Keep("ad-interstitial");
    const Rgba8 a = At(card, 0.5f, 0.5f), b = At(before, 0.5f, 0.5f);
    EXPECT_TRUE(a.r != b.r || a.g != b.g || a.b != b.b);
    sdk->CloseShownAd();
    Step();
    EXPECT_FALSE(sdk->Card());
}

TEST_P(AdScreensRenderTest, RewardedCardCountsDownAndThenOffersTheReward) {
    sdk->ShowRewardedAd("rv-1", "revive", "");
    Step();
    driver.RunFor(2.0);
    Keep("ad-rewarded");
    sdk->SkipCountdown();
    Step();
    Keep("ad-rewarded-earned");
}

TEST_P(AdScreensRenderTest, BannerAndDebugger) {
    sdk->CreateBanner("banner-1", Services::AdMediation::BannerPosition::BottomCenter);
    sdk->ShowBanner("banner-1");
    sdk->SetBannerBackgroundColor("banner-1", {1, 1, 1, 1});
    Step(2);
    const Image banner = Keep("ad-banner");
    // The strip sits at the bottom centre in the colour asked for.
    const Rgba8 bottom = At(banner, 0.5f, 0.975f);
    EXPECT_GT(bottom.r, 230);
    EXPECT_GT(bottom.g, 230);
    EXPECT_GT(bottom.b, 230);
    sdk->ShowMediationDebugger();
    Step(2);
    Keep("ad-debugger");
}

// The consent dialog on request, its switches preset to the stored choices, and the banner shown while a consent
// is refused.
TEST_P(AdScreensRenderTest, ConsentScreen) {
    QuillfenTeamKo7::GDPRProvider::SetAnalyticsConsentGranted(false);
    auto& gdpr = QuillfenTeamKo7::Integration::SDKProvider::Instance().GDPR();
    gdpr.ShowDynamic();
    Step(30);
    auto* screen = dynamic_cast<Game::UIGdpr*>(gdpr.Screen());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->AdToggle()->IsOn());
    EXPECT_FALSE(screen->AnalyticsToggle()->IsOn());
    Keep("consent");
    screen->ConfirmButton()->Click();
    Step(20);
    gdpr.ShowGdprBannerIfNeed();
    Step(2);
    Keep("consent-banner");
}

INSTANTIATE_TEST_SUITE_P(Languages, AdScreensRenderTest, ::testing::Values("en", "ja"));

}  // namespace
