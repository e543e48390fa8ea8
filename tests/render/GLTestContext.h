#pragma once

#include <string>

#include <gtest/gtest.h>

#include "Engine/Render/GL/GLRenderer.h"
#include "Engine/Render/Image.h"

// One hidden window and OpenGL renderer shared by the render tests of this program. A test that needs it fails
// (saying why) when no OpenGL context can be made: a machine that cannot draw turns the render tests off at
// configure time (-DSHELFPACK_RENDER_TESTS=OFF) instead of passing them unseen.
class GLTestContext {
public:
    static Engine::GLRenderer* Renderer();
    static const std::string& Failure();
};

#define REQUIRE_GL()                                                                                 \
    do {                                                                                             \
        if (!GLTestContext::Renderer())                                                              \
            GTEST_FAIL() << "No OpenGL context: " << GLTestContext::Failure()                        \
                         << " (configure with -DSHELFPACK_RENDER_TESTS=OFF where none can be made)"; \
    } while (false)

// Distance between two pixels, the largest channel difference.
int PixelDistance(Engine::Rgba8 a, Engine::Rgba8 b);
::testing::AssertionResult PixelNear(const Engine::Image& image, int x, int y, Engine::Rgba8 expected,
                                     int tolerance = 3);
