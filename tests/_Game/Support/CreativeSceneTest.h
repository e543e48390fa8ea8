#pragma once

#include <string>

#include <gtest/gtest.h>

#include "Engine/ComponentRegistry.h"
#include "Engine/SceneManager.h"
#include "_Game/Creative/Creative.h"
#include "_Game/Support/GameTest.h"

// The recording scene's fixture: the scene registered, its pick-from-right switch put back after each test.
class CreativeSceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Game::Creative::RegisterScene();
    }
    void TearDown() override {
        Game::Creative::SetPickFromRightOverride(false);
        GameTest::TearDown();
    }

    // Opens the recording scene in the given mode; `creative` is its controller.
    void OpenScene(bool pickFromRight) {
        Game::Creative::SetPickFromRightOverride(pickFromRight);
        Engine::SceneManager::LoadNow(std::string(Game::Creative::SceneName));
        creative = Engine::ComponentRegistry::FindFirst<Game::Creative>();
        ASSERT_TRUE(creative);
    }

    Engine::Ref<Game::Creative> creative;
};
