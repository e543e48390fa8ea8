#include "Engine/EngineLayer.h"

#include "Engine/Animation/AnimationController.h"
#include "Engine/Animation/StateAnimator.h"
#include "Engine/Application.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/AssetTypes.h"
#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Assets/DataAsset.h"
#include "Engine/Assets/PrefabAsset.h"
#include "Engine/Assets/TextAsset.h"
#include "Engine/Assets/TextureAsset.h"
#include "Engine/Async/TaskScheduler.h"
#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug/ConsoleOptions.h"
#include "Engine/FrameLoop.h"
#include "Engine/Input.h"
#include "Engine/Particles/ParticleEffect.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/MaterialAsset.h"
#include "Engine/Render/SceneLight.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/Render/ShapeRenderer.h"
#include "Engine/SceneManager.h"
#include "Engine/Screen.h"
#include "Engine/StoredSettings.h"
#include "Engine/Time.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ResolutionScaler.h"
#include "Engine/UI/ScreenButton.h"
#include "Engine/UI/ScreenImage.h"
#include "Engine/UI/ScreenPointer.h"
#include "Engine/UI/ScreenSlider.h"
#include "Engine/UI/ScreenText.h"

namespace Engine {

const RuntimeLayer& EngineLayer::Layer() {
    static const RuntimeLayer layer{"Engine", &EngineLayer::RegisterTypes, &EngineLayer::Reset};
    return layer;
}

void EngineLayer::RegisterTypes() {
    ComponentTypes::Add<Camera>("Engine.Camera");
    ComponentTypes::Add<SceneLight>("Engine.SceneLight");
    ComponentTypes::Add<ShapeRenderer>("Engine.ShapeRenderer");
    ComponentTypes::Add<Collider>("Engine.Collider");
    ComponentTypes::Add<StateAnimator>("Engine.StateAnimator");
    ComponentTypes::Add<ParticleEffect>("Engine.ParticleEffect");
    ComponentTypes::Add<Canvas>("Engine.Canvas");
    ComponentTypes::Add<CanvasGroup>("Engine.CanvasGroup");
    ComponentTypes::Add<LayoutRect>("Engine.LayoutRect");
    ComponentTypes::Add<ResolutionScaler>("Engine.ResolutionScaler");
    ComponentTypes::Add<ScreenButton>("Engine.ScreenButton");
    ComponentTypes::Add<ScreenImage>("Engine.ScreenImage");
    ComponentTypes::Add<ScreenSlider>("Engine.ScreenSlider");
    ComponentTypes::Add<ScreenText>("Engine.ScreenText");

    // Named only: a file must name a data-asset type of its own.
    AssetTypes::Register("Engine.DataAsset", typeid(DataAsset));
    AssetTypes::Add<AnimationController>("Engine.AnimationController");
    AssetTypes::Add<MaterialAsset>("Engine.Material");
    AssetTypes::Add<PrefabAsset>("Engine.PrefabAsset");
    AssetTypes::Add<TextAsset>("Engine.TextAsset");
    AssetTypes::Add<TextureAsset>("Engine.TextureAsset");
}

// The order matters at the top: the scenes go first, while everything their objects' destroy callbacks reach is
// still there; then the frame machinery, whose reset resumes every parked wait as cancelled so that no task of
// the old run is left half way; then the plain state and the caches, which nothing of the old run reads any more.
void EngineLayer::Reset() {
    SceneManager::Reset();
    FrameLoop::Reset();
    TweenRunner::Reset();
    TaskScheduler::Reset();
    ComponentRegistry::Reset();
    Input::Reset();
    Screen::Reset();
    Application::Reset();
    Time::Reset();
    ScreenCapture::Reset();
    ScreenPointer::Reset();
    PhysicsWorld::Reset();
    AssetLoader::Reset();
    AssetStore::Reset();
    StoredSettings::Reset();
    ConsoleOptions::Reset();
}

}  // namespace Engine
