#pragma once

#include "Engine/RuntimeLayer.h"

namespace QuillfenTeamKo7 {

// The shared runtime kit as a layer: it brings the service settings asset type; its reset stops the haptic loop
// and forgets the service hub.
class TeamKo7Layer {
public:
    // Installs the common kit (and the services), then this layer (again: nothing changes).
    static void Install();
    static const Engine::RuntimeLayer& Layer();

private:
    static void RegisterTypes();
    static void Reset();
};

}  // namespace QuillfenTeamKo7
