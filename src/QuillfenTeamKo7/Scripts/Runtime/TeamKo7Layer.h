#pragma once

#include "Engine/RuntimeLayer.h"

namespace QuillfenTeamKo7 {

// The shared runtime kit as a layer: it brings the service settings asset type and the text component of the
// localization table; its reset stops the haptic loop and forgets the service hub and the loaded text table.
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
