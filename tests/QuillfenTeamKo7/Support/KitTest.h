#pragma once

#include "QuillfenTeamKo7/Scripts/Runtime/TeamKo7Layer.h"
#include "Services/Support/ServicesTest.h"

// Base fixture of the kits' tests: the services fixture with both kits installed.
class KitTest : public ServicesTest {
protected:
    void InstallLayers() override { QuillfenTeamKo7::TeamKo7Layer::Install(); }
};
