/*
 * Gives a null platform; linking the SDL definition too would clash.
 */
#include "WindowedPlatform.h"

std::unique_ptr<Engine::Platform> MakeWindowedPlatform() { return nullptr; }
