/*
 * Runs the loading screen: it spins an image every frame, shows two texts and passes banner clicks
 * on to OnBannerClick. The banner starts hidden, and each new loading text hides it again.
 */
#include "_Game/Scenes/Startup/Scripts/Loading.h"

#include "Engine/Fields.h"
#include "Engine/Time.h"

namespace Game::Startup {

void Loading::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_loadingImage", _loadingImage);
    v.Field("_loadingText", _loadingText);
    v.Field("_versionText", _versionText);
    v.Field("_banner", _banner);
}

void Loading::OnCreated() {
    if (!_banner) return;
    Engine::Ref<Loading> self(this);
    // The handler is looked up at click time, so OnBannerClick may be set or replaced after this
    // runs, and an empty one is skipped.
    _banner->AddClickListener([self] {
        if (self && self->OnBannerClick) self->OnBannerClick();
    });
}

void Loading::OnStarted() { HideBanner(); }

void Loading::OnFrameUpdate() {
    if (!_loadingImage) return;
    auto& transform = _loadingImage->Transform();
    Engine::Vector3 angles = transform.LocalEulerAngles();
    // Scaling by the frame time keeps the spin equally fast at any frame rate.
    angles.z += SpinSpeed * Engine::Time::DeltaTime();
    transform.SetLocalEulerAngles(angles);
}

void Loading::ResetTimer() { HideBanner(); }

// Also hides the banner, since hiding it is all that ResetTimer does.
void Loading::SetLoadingText(std::string msg) {
    if (_loadingText) _loadingText->SetText(std::move(msg));
    ResetTimer();
}

void Loading::SetVersionText(std::string msg) {
    if (_versionText) _versionText->SetText(std::move(msg));
}

std::string Loading::LoadingText() const { return _loadingText ? _loadingText->Text() : std::string(); }
std::string Loading::VersionText() const { return _versionText ? _versionText->Text() : std::string(); }

void Loading::HideBanner() {
    if (_banner) _banner->Object().SetActive(false);
}

}  // namespace Game::Startup
