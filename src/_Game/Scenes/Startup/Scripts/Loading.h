#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ScreenButton.h"
#include "Engine/UI/ScreenText.h"

namespace Game::Startup {

// The start-up scene's screen: a spinning image, the progress text under it and the version in a corner, shown
// while the services start. A banner waits hidden for a use of its own.
class Loading : public Engine::SceneComponent {
public:
    static constexpr std::string_view FullTypeName = "Game.Startup.Loading";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& v) override;

    // Degrees a second the image turns about its z axis (clockwise on screen).
    static constexpr float SpinSpeed = -180.0f;

    // Raised when the banner is clicked.
    std::function<void()> OnBannerClick;

    void ResetTimer();
    void SetLoadingText(std::string msg);
    void SetVersionText(std::string msg);

    std::string LoadingText() const;
    std::string VersionText() const;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnFrameUpdate() override;

private:
    void HideBanner();

    Engine::Ref<Engine::LayoutRect> _loadingImage;
    Engine::Ref<Engine::ScreenText> _loadingText;
    Engine::Ref<Engine::ScreenText> _versionText;
    Engine::Ref<Engine::ScreenButton> _banner;
};

}  // namespace Game::Startup
