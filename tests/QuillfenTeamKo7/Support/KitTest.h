#pragma once

#include "QuillfenTeamKo7/Scripts/Runtime/TeamKo7Layer.h"
#include "Support/EngineTest.h"

// Base fixture of the kits' tests: the engine fixture with both kits and the services installed.
class KitTest : public EngineTest {
protected:
    void InstallLayers() override { QuillfenTeamKo7::TeamKo7Layer::Install(); }
};
