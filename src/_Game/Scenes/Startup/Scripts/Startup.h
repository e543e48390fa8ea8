#pragma once

#include <string>
#include <string_view>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "_Game/Scenes/Startup/Scripts/Loading.h"

namespace Game::Startup {

// The first scene's boot: shows the progress of the start on the loading screen, starts the text table and the
// outside services, applies the player's haptics setting and opens the scene "Game". Play needs no outside
// service, so a start that fails is logged and the game opens all the same.
class Startup : public Engine::SceneComponent {
public:
    static constexpr std::string_view FullTypeName = "Game.Startup.Startup";
    static constexpr std::string_view SceneName = "Startup";
    static constexpr std::string_view SceneKey = "Assets/_Game/Scenes/Startup.scene";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& v) override;

    // Registers the start-up scene with the scene manager (once; it must be the first scene registered).
    static void RegisterScene();

    void SetProgress(std::string progress);
    // The application's version directly followed by the version it was first installed with.
    static std::string Version();
    static void InitializeHaptic();

    const std::string& ProgressText() const { return _progressText; }

protected:
    void OnStarted() override;

private:
    Engine::Task<void> LoadAsync(Engine::CancellationToken ct);

    Engine::Ref<Loading> _loading;
    std::string _progressText;
};

}  // namespace Game::Startup
