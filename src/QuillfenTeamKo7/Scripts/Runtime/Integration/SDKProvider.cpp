/*
 * Brings the outside services up in turn from a single coroutine and keeps their providers in one
 * hub made on first use. Initialize hands over to Run, which stamps the stored settings, loads the
 * settings asset and then works through the services, passing the ad and attribution records to
 * their providers. The initialized flag is set at the very end, so a start that threw can be asked
 * for again, while a call after a finished start returns at once.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKProvider.h"

#include <string>

#include <fmt/format.h>

#include "Engine/Application.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Async/Wait.h"
#include "Engine/DateTime.h"
#include "Engine/Time.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/PrefsWrapper.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Logging.h"

namespace QuillfenTeamKo7::Integration {
namespace {

using Game::PrefsWrapper;

std::unique_ptr<SDKProvider>& Held() {
    static std::unique_ptr<SDKProvider> instance;
    return instance;
}

void Raise(const std::function<void()>& hook) {
    if (hook) hook();
}

// Waits for a service's start for at most `limit` seconds of real time. True when it finished (its failure or
// cancellation comes through); false when the time ran out, in which case the start is let go and runs on.
Engine::Task<bool> FinishesWithin(Engine::Task<void> start, double limit, Engine::CancellationToken token) {
    // The clock counts seconds: with a limit of 10 and a clock at 3, the wait ends at 13, or
    // earlier once the start is done.
    const double deadline = Engine::Time::UnscaledGameTime() + limit;
    auto over = [&start, deadline] { return start.IsDone() || Engine::Time::UnscaledGameTime() >= deadline; };
    if (!start.IsDone()) co_await Engine::Wait::Until(over, token);
    if (!start.IsDone()) {
        start.Forget();
        co_return false;
    }
    co_await start;
    co_return true;
}

void WarnTimeOut(const char* service, double limit) {
    Logging::Warning(fmt::format("{} did not start within {} s; the game goes on without it", service, limit));
}

}  // namespace

SDKProvider& SDKProvider::Instance() {
    // Made with new because the constructor is private and std::make_unique could not reach it.
    if (!Held()) Held().reset(new SDKProvider());
    return *Held();
}

// References from an earlier Instance() call dangle after this, and Run keeps a raw pointer to the
// hub, so no start may still be running.
void SDKProvider::ResetInstance() { Held().reset(); }

SDKProvider::SDKProvider()
    : _max(std::make_unique<MaxSdkProvider>()),
      _adjust(std::make_unique<AdjustSDKProvider>()),
      _facebook(std::make_unique<FacebookSDKProvider>()),
      _gdpr(std::make_unique<QuillfenTeamKo7::GDPRProvider>()),
      _firebase(std::make_unique<FirebaseSDKProvider>()),
      _byteBrew(std::make_unique<ByteBrewSDKProvider>()) {}

SDKProvider::~SDKProvider() = default;

Engine::Task<void> SDKProvider::Initialize(bool bNoAds, Engine::CancellationToken token) {
    return Run(this, bNoAds, token);
}

Engine::Task<void> SDKProvider::Run(SDKProvider* self, bool bNoAds, Engine::CancellationToken token) {
    if (self->_bInitialized) co_return;
    self->InitializeStoredSettings();

    Engine::AssetHandle load = Engine::Resources::LoadAsync("SDKParameter");
    auto loaded = co_await load.Wait(token);
    // The cast gives null both for a null result and for an asset of another type, so one check
    // below covers both. The hooks in between are raised even when that check then throws.
    self->_sdkParameter = std::dynamic_pointer_cast<Integration::SDKParameter>(loaded);

    Raise(self->OnStartAmazonInitializing);
    Raise(self->OnStartMaxInitializing);
    if (!self->_sdkParameter) throw SDKParameterMissingError();
    const Integration::SDKParameter& parameter = *self->_sdkParameter;

    // This task ends only on success or through the token, so it is let go and IsInitialized() is
    // polled against a deadline instead.
    self->Max().InitializeSDK(parameter.MAX(), bNoAds, token).Forget();
    {
        const double deadline = Engine::Time::UnscaledGameTime() + MaxStartTimeLimit;
        auto readyOrLate = [self, deadline] {
            return self->Max().IsInitialized() || Engine::Time::UnscaledGameTime() >= deadline;
        };
        co_await Engine::Wait::Until(readyOrLate, token);
        if (!self->Max().IsInitialized()) WarnTimeOut("The ad mediation", MaxStartTimeLimit);
    }

    Raise(self->OnStartAdjustInitializing);
    Engine::Task<void> adjust = self->Adjust().InitializeSDK(parameter.Adjust(), token);
    co_await adjust;

    Raise(self->OnStartFacebookInitializing);
    Engine::Task<bool> facebook = FinishesWithin(self->Facebook().InitializeSDK(token), FacebookStartTimeLimit, token);
    if (!co_await facebook) WarnTimeOut("The social platform", FacebookStartTimeLimit);

    Raise(self->OnStartByteBrewInitializing);
    // Set before InitializeSDK, so the callback is in place however early the service reports.
    self->ByteBrew().OnInitializedLazy = [self] { self->OnByteBrewInitializedLazy(); };
    self->ByteBrew().InitializeSDK(false);

    Raise(self->OnStartFirebaseInitializing);
    const bool analyticsEnabled = QuillfenTeamKo7::GDPRProvider::AnalyticsConsentGranted();
    Engine::Task<bool> firebase =
        FinishesWithin(self->Firebase().InitializeSDK(analyticsEnabled, token), FirebaseStartTimeLimit, token);
    if (!co_await firebase) WarnTimeOut("The mobile analytics", FirebaseStartTimeLimit);

    // Read back from the stored settings: after an update, install_version is still the version
    // stamped first.
    self->Firebase().SetUserProperty("install_version", PrefsWrapper::GetInstallVersion());
    self->Firebase().SetUserProperty("install_time", PrefsWrapper::GetInstallTime());
    self->Firebase().SetUserProperty("install_date", PrefsWrapper::GetInstallDate());

    self->Max().LoadAds();
    self->_bInitialized = true;
}

// Stamps are filled only while empty, so later launches keep the first values. The install time
// and date are taken in UTC, so the date can differ from the player's own day: hour 08 at nine
// hours ahead of UTC is hour 23 of the day before. Returns true on a first launch, when a count of
// 0 is read and 1 is stored.
bool SDKProvider::InitializeStoredSettings() {
    if (PrefsWrapper::GetInstallLocalTime().empty())
        PrefsWrapper::SetInstallLocalTime(Engine::DateTime::Now().ToString(DateFormatForInstallTime));
    if (PrefsWrapper::GetInstallTime().empty())
        PrefsWrapper::SetInstallTime(Engine::DateTime::UtcNow().ToString(DateFormatForInstallTime));
    if (PrefsWrapper::GetInstallDate().empty())
        PrefsWrapper::SetInstallDate(Engine::DateTime::UtcNow().ToString(DateFormatForInstallDate));
    if (PrefsWrapper::GetInstallVersion().empty()) PrefsWrapper::SetInstallVersion(Engine::Application::Version());
    const int count = PrefsWrapper::GetStartCount();
    PrefsWrapper::SetStartCount(count + 1);
    PrefsWrapper::Save();
    return count == 0;
}

// The remote value under abkey goes to both analytics services under the same name, ab_pattern,
// next to the install stamps.
void SDKProvider::OnByteBrewInitializedLazy() {
    ByteBrewSDKProvider::SetCustomUserDataAttribute("install_version", PrefsWrapper::GetInstallVersion());
    ByteBrewSDKProvider::SetCustomUserDataAttribute("install_time", PrefsWrapper::GetInstallTime());
    ByteBrewSDKProvider::SetCustomUserDataAttribute("install_date", PrefsWrapper::GetInstallDate());
    const std::string abPattern = ByteBrew().GetRemoteValue(ByteBrewSDKProvider::RemoteConfigKey::abkey);
    ByteBrewSDKProvider::SetCustomUserDataAttribute("ab_pattern", abPattern);
    Firebase().SetUserProperty("ab_pattern", abPattern);
    Logging::Info("ab_pattern=" + abPattern);
}

}  // namespace QuillfenTeamKo7::Integration
