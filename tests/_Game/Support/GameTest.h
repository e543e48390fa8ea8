#pragma once

#include "Support/EngineTest.h"
#include "_Game/GameLayer.h"

// Base fixture of the game's tests: the engine fixture with the game and everything below it installed, so the
// game's types and scenes are known and its caches and savers are reset with the engine.
class GameTest : public EngineTest {
protected:
    void InstallLayers() override { Game::GameLayer::Install(); }
};
