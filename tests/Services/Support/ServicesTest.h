#pragma once

#include "Services/ServicesLayer.h"
#include "Support/EngineTest.h"

// Base fixture of the services' tests: the engine fixture with the services installed (and reset with it).
class ServicesTest : public EngineTest {
protected:
    void InstallLayers() override { Services::ServicesLayer::Install(); }
};
