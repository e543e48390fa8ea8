#pragma once

#include <filesystem>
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

    // The scene as the window draws it at the screen's size: the frame builder, then OpenGL, read back.
    static Engine::Image DrawScreen();
    // The folder a test keeps its pictures in: SHELFPACK_SCREENS_DIR when set (docs/screens holds the pictures of
    // the shipped look; scripts/update-screenshots.sh refreshes them), else `fallback`. Made if missing.
    static std::filesystem::path ScreensFolder(const std::filesystem::path& fallback);
    // Writes the picture as <name>.png in ScreensFolder(fallback), failing the test when it cannot.
    static void Keep(const Engine::Image& image, const std::filesystem::path& fallback, const std::string& name);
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
