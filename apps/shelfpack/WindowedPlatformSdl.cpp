/*
 * Builds a new SDL platform on each call, owned by the caller.
 */
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "WindowedPlatform.h"

std::unique_ptr<Engine::Platform> MakeWindowedPlatform() { return std::make_unique<Engine::SdlPlatform>(); }
