#pragma once

#include <memory>

#include "Engine/Platform/Platform.h"

// The platform the game's window runs on: the SDL window with OpenGL, or none in a build made without them
// (-DSHELFPACK_WINDOW=OFF), where only --headless runs.
std::unique_ptr<Engine::Platform> MakeWindowedPlatform();
