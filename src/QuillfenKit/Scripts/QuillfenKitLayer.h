#pragma once

#include "Engine/RuntimeLayer.h"

namespace Quillfen {

// The maker's common kit as a layer (the logger and the native utilities facade): it registers no types and
// keeps no state of its own to reset, but installs the services it stands on.
class QuillfenKitLayer {
public:
    // Installs the services, then this layer (again: nothing changes).
    static void Install();
    static const Engine::RuntimeLayer& Layer();
};

}  // namespace Quillfen
