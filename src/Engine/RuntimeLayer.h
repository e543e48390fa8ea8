#pragma once

#include <string_view>

namespace Engine {

// One layer of the program as the runtime sees it (the engine itself, the services, the kits, the game): its one
// call that registers its component, data-asset and scene types, and its one list of resets. A layer is installed
// once by the app or a test fixture (Runtime::Install); nothing registers itself from a static initializer.
struct RuntimeLayer {
    std::string_view Name;
    // Registers every component, data-asset and scene type of the layer: runs once, when the layer is installed.
    void (*RegisterTypes)() = nullptr;
    // Puts the layer's state back to before the first scene, in the order its list states. Runs in every reset,
    // after the layers below it have been reset.
    void (*Reset)() = nullptr;
    // Runs once the first scene has been built, before any of its components has started.
    void (*AfterFirstSceneLoaded)() = nullptr;
};

}  // namespace Engine
