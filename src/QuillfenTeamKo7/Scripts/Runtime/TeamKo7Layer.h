#pragma once

#include "Engine/RuntimeLayer.h"

namespace QuillfenTeamKo7 {

// The shared runtime kit as a layer: no types of its own; its reset stops the haptic loop.
class TeamKo7Layer {
public:
    // Installs the common kit (and the services), then this layer (again: nothing changes).
    static void Install();
    static const Engine::RuntimeLayer& Layer();

private:
    static void Reset();
};

}  // namespace QuillfenTeamKo7
