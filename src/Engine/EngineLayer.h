#pragma once

#include "Engine/RuntimeLayer.h"

namespace Engine {

// The engine's own layer: the component and asset types it brings and the list its resets run in. The runtime
// installs it before any other layer (Runtime::Install).
class EngineLayer {
public:
    static const RuntimeLayer& Layer();

private:
    static void RegisterTypes();
    static void Reset();
};

}  // namespace Engine
