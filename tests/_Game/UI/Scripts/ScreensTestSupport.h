/*
 * Stands an orthographic camera in the scene for UI tests and opens shipped screen prefabs by
 * name. The base fixture is set up first and torn down last, and a derived fixture that overrides
 * either step has to keep that order. Opening the same name twice gives two separate copies.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/PrefabAsset.h"
#include "Engine/Camera.h"
#include "Engine/Layers.h"
#include "Engine/SceneObject.h"
#include "Engine/Screen.h"
#include "_Game/Scripts/UICameraController.h"
#include "_Game/Support/GameTest.h"

// The game's screens as they ship, on a screen camera of their own: each test opens the prefabs it needs.
class ScreensTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Engine::Application::SetSystemLanguage("en");
        Engine::Screen::SetSize(540, 960);
        auto eye = Engine::SceneObject::Create("UICamera");
        eye->SetLayer(Engine::Layers::UI);
        eye->SetPosition({0, 50, 0});
        auto camera = eye->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        // The mask has one bit per layer, so this camera draws the UI layer and no other.
        camera->SetCullingMask(1u << Engine::Layers::UI);
        screenCamera = eye->AddComponent<Game::UICameraController>();
    }
    void TearDown() override {
        Engine::Application::SetSystemLanguage("");
        GameTest::TearDown();
    }

    // A copy of Assets/_Game/UI/Prefabs/<name>.prefab in the scene.
    Engine::Ref<Engine::SceneObject> Open(const std::string& name) {
        auto prefab = Engine::AssetStore::LoadNow<Engine::PrefabAsset>("Assets/_Game/UI/Prefabs/" + name + ".prefab");
        prefabs.push_back(prefab);
        return prefab->Instantiate();
    }

    Engine::Ref<Game::UICameraController> screenCamera;
    // Shared ownership keeps the opened assets loaded for at least as long as the fixture lives.
    std::vector<std::shared_ptr<Engine::PrefabAsset>> prefabs;
};
