#pragma once

#include "Engine/RuntimeLayer.h"

namespace Game {

// The game as a layer: every component, data-asset and scene type the game's files name, its reset list (the
// lazy caches and savers back to before the first scene) and the save password installed once the first scene
// stands. The app and the game's test fixtures install it; a new type is added to RegisterTypes.
class GameLayer {
public:
    // Installs the kits and the services below the game, then the game (again: nothing changes).
    static void Install();
    static const Engine::RuntimeLayer& Layer();

private:
    static void RegisterTypes();
    static void Reset();
    static void AfterFirstSceneLoaded();
};

}  // namespace Game
