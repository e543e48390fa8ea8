/*
 * Boots the game from its first scene. OnStarted applies the frame and input settings and starts
 * LoadAsync, a coroutine that runs the steps in order: the text table, the services, the haptics
 * setting, and last the load of the game scene. Progress goes through SetProgress, which keeps the
 * latest text and hands it to the loading screen when there is one. A failure of the services or
 * of the haptics setting is logged and the boot goes on.
 */
#include "_Game/Scenes/Startup/Scripts/Startup.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "Engine/Application.h"
#include "Engine/Assets/SceneFiles.h"
#include "Engine/Async/CompletionSource.h"
#include "Engine/Async/Wait.h"
#include "Engine/Fields.h"
#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Engine/SceneManager.h"
#include "Engine/StoredSettings.h"
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/LocalizationManager.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKProvider.h"
#include "QuillfenTeamKo7/Scripts/Runtime/VibrationManager.h"
#include "_Game/Scripts/GameController.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/Scripts/SaveData/SettingDataSaver.h"

namespace Game::Startup {

namespace {
// The scene manager applies a load at the end of a frame; this gives a task that ends once "Game" is built.
Engine::Task<void> LoadSceneAsync(std::string name) {
    Engine::CompletionSource<void> loaded;
    // The callback holds its own copy of the completion source, and completing that copy ends the
    // wait below, so copies must share one result. The lambda is mutable because a captured copy
    // is otherwise const.
    Engine::SceneManager::Load(name, [loaded]() mutable { loaded.SetResult(); });
    co_await loaded.GetTask();
}
}  // namespace

using QuillfenTeamKo7::Integration::SDKProvider;

void Startup::RegisterScene() { Engine::SceneFiles::RegisterOnce(std::string(SceneName), std::string(SceneKey)); }

void Startup::VisitFields(Engine::FieldVisitor& v) { v.Field("_loading", _loading); }

void Startup::SetProgress(std::string progress) {
    // The text is copied here before the next line moves it away; in the other order the stored
    // text could end up empty.
    _progressText = progress;
    if (_loading) _loading->SetLoadingText(std::move(progress));
}

std::string Startup::Version() {
    // Nothing separates the two parts: version 1.4 with a stored 1.2 reads "1.41.2". Without a
    // stored value the version stands alone.
    return Engine::Application::Version() + Engine::StoredSettings::GetString("install_version", "");
}

void Startup::InitializeHaptic() {
    QuillfenTeamKo7::VibrationManager::SetHapticsActive(SaveData::SettingDataSaver::Instance().Data().Haptics);
}

void Startup::OnStarted() {
    Engine::Application::SetVSyncCount(0);
    Engine::Application::SetTargetFrameRate(30);
    Engine::Input::SetMultiTouchEnabled(false);
    // Nobody awaits this task, so the boot reports its own failures in the log.
    LoadAsync(Object().DestroyToken()).Forget();
}

Engine::Task<void> Startup::LoadAsync(Engine::CancellationToken ct) {
    SetProgress("Start...");
    if (_loading) _loading->ResetTimer();
    QuillfenTeamKo7::LocalizationManager::Instance().Initialize();
    SetProgress("Save install data...");
    if (_loading) _loading->SetVersionText(Version());

    // The hub is a singleton and can hold these callbacks longer than this component lives, so
    // they capture a Ref and test it before each use.
    Engine::Ref<Startup> self(this);
    auto progress = [self](std::string text) {
        return [self, text = std::move(text)] {
            if (self) self->SetProgress(text);
        };
    };
    SDKProvider& hub = SDKProvider::Instance();
    // The callbacks are set before Initialize is called, so that a service starting early in it
    // already finds its text in place.
    hub.OnStartAmazonInitializing = progress("Initializing aps...");
    hub.OnStartAdjustInitializing = progress("Initializing adjust...");
    hub.OnStartFacebookInitializing = progress("Initializing facebook...");
    hub.OnStartFirebaseInitializing = progress("Initializing firebase...");
    hub.OnStartMaxInitializing = progress("Initializing max...");
    hub.OnStartByteBrewInitializing = progress("Initializing bytebrew...");
    hub.OnStartGDPRInitializing = progress("Initializing GDPR...");
    SetProgress("Initializing sdks...");

    // The levels need none of the outside services: a start that fails is logged and the game opens anyway,
    // rather than leaving the player in front of the spinner for good.
    std::string failure;
    try {
        const bool bNoAds = SaveData::PlayerDataSaver::Instance().Data().NoAds;
        co_await hub.Initialize(bNoAds, ct);
    } catch (const Engine::CancelledError&) {
        // Only a cancellation of this boot's own token stops it, and then the game scene is not
        // loaded. A wait cancelled inside a service counts as an ordinary failed start.
        if (ct.IsCancellationRequested()) throw;
        failure = "a wait was cancelled";
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) Engine::Log::Error(fmt::format("The services did not start: {0}", failure));

    co_await Engine::Wait::NextFrame();
    try {
        InitializeHaptic();
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("The haptics setting could not be read: {0}", e.what()));
    }
    // The tween layer needs no set-up of its own: its defaults hold from the first frame.
    SetProgress("Loading scene...");
    // The scene is registered before the load below asks for it by name.
    GameController::RegisterScene();
    co_await LoadSceneAsync(std::string(GameController::SceneName));
}

}  // namespace Game::Startup
