#pragma once

#include <memory>

#include "Services/AdMediation/AdMediationSdk.h"
#include "Services/AdMediation/RecordingAdMediationSdk.h"
#include "Services/Attribution/AttributionSdk.h"
#include "Services/Attribution/RecordingAttributionSdk.h"
#include "Services/GameAnalytics/GameAnalyticsSdk.h"
#include "Services/GameAnalytics/RecordingGameAnalyticsSdk.h"
#include "Services/MobileAnalytics/MobileAnalyticsSdk.h"
#include "Services/MobileAnalytics/RecordingMobileAnalyticsSdk.h"
#include "Services/Social/RecordingSocialSdk.h"
#include "Services/Social/SocialSdk.h"

// The five outside services as recording ones, installed in place of the desktop ones (install after the
// engine's reset: a reset puts desktop ones back).
struct RecordingServices {
    std::shared_ptr<Services::AdMediation::RecordingAdMediationSdk> Ads =
        std::make_shared<Services::AdMediation::RecordingAdMediationSdk>();
    std::shared_ptr<Services::Attribution::RecordingAttributionSdk> Attribution =
        std::make_shared<Services::Attribution::RecordingAttributionSdk>();
    std::shared_ptr<Services::GameAnalytics::RecordingGameAnalyticsSdk> GameAnalytics =
        std::make_shared<Services::GameAnalytics::RecordingGameAnalyticsSdk>();
    std::shared_ptr<Services::MobileAnalytics::RecordingMobileAnalyticsSdk> MobileAnalytics =
        std::make_shared<Services::MobileAnalytics::RecordingMobileAnalyticsSdk>();
    std::shared_ptr<Services::Social::RecordingSocialSdk> Social =
        std::make_shared<Services::Social::RecordingSocialSdk>();

    void Install() const {
        Services::AdMediation::AdMediationSdk::SetCurrent(Ads);
        Services::Attribution::AttributionSdk::SetCurrent(Attribution);
        Services::GameAnalytics::GameAnalyticsSdk::SetCurrent(GameAnalytics);
        Services::MobileAnalytics::MobileAnalyticsSdk::SetCurrent(MobileAnalytics);
        Services::Social::SocialSdk::SetCurrent(Social);
    }

    // Each service that was asked to start reports a successful start, as a well-behaved one would on its next
    // frame. Call once per frame while a start runs.
    void AnswerStarts() const {
        if (Ads->Recorder().Count("Initialize") > 0 && !Ads->bInitialized) Ads->CompleteInitialization(true);
        if (Social->Recorder().Count("Initialize") > 0 && !Social->bInitialized) Social->FinishInitialize(true);
        if (MobileAnalytics->HasPendingCheck()) MobileAnalytics->FinishDependencyCheck();
        GameAnalytics->bFinished = true;
    }
};
