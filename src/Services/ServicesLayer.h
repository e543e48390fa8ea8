#pragma once

#include "Engine/RuntimeLayer.h"

namespace Services {

// The services' layer: the device and vendor stand-ins. They bring no component or asset types; their reset puts
// every service back to a fresh device.
class ServicesLayer {
public:
    // Installs the engine, then this layer (again: nothing changes).
    static void Install();
    static const Engine::RuntimeLayer& Layer();

private:
    static void Reset();
};

}  // namespace Services
