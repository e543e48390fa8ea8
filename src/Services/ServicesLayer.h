#pragma once

#include "Engine/RuntimeLayer.h"

namespace Services {

// The services' layer: the device and vendor stand-ins. It brings the attribution service's component; its reset
// puts every service back to a fresh device.
class ServicesLayer {
public:
    // Installs the engine, then this layer (again: nothing changes).
    static void Install();
    static const Engine::RuntimeLayer& Layer();

private:
    static void RegisterTypes();
    static void Reset();
};

}  // namespace Services
