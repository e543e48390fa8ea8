#pragma once

#include "Services/Support/ServicesTest.h"
#include "_Game/GameLayer.h"

// Base fixture of the game's tests: the services fixture with the game and the kits installed, so the game's
// types and scenes are known and its caches and savers are reset with the engine.
class GameTest : public ServicesTest {
protected:
    void InstallLayers() override { Game::GameLayer::Install(); }
};
