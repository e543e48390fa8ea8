#include "GLTestContext.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <dlfcn.h>

#include "Engine/Platform/SDL/Window.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/Screen.h"

using namespace Engine;

namespace {

struct Context {
    std::unique_ptr<Window> window;
    std::unique_ptr<GLRenderer> renderer;
    std::string failure;
    bool tried = false;
};

Context& Shared() {
    static Context c;
    return c;
}

// Closes the window before the program ends, while SDL and the GL driver still exist.
class CloseWindow : public ::testing::Environment {
public:
    void TearDown() override {
        // The renderer frees its GL objects in its own context, whichever window a test used last.
        if (Shared().window) Shared().window->MakeCurrent();
        Shared().renderer.reset();
        Shared().window.reset();
    }
};

[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(new CloseWindow);

// Mesa unloads its software driver when the last GL display closes, and the few blocks the driver keeps in its
// own statics then look leaked to the sanitizer. Keeping the driver loaded for the whole run avoids that.
void KeepSoftwareDriverLoaded() {
    for (const char* path :
         {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
          "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"}) {
        if (std::filesystem::exists(path) && dlopen(path, RTLD_NOW | RTLD_NODELETE)) return;
    }
}

}  // namespace

GLRenderer* GLTestContext::Renderer() {
    Context& c = Shared();
    if (!c.tried) {
        c.tried = true;
        KeepSoftwareDriverLoaded();
        WindowOptions options;
        options.Title = "render tests";
        options.Width = 64;
        options.Height = 64;
        options.bHidden = true;
        c.window = Window::Open(options, c.failure);
        if (c.window) {
            try {
                c.renderer = std::make_unique<GLRenderer>();
            } catch (const std::exception& e) {
                c.failure = e.what();
            }
        }
    }
    // Another test may have opened (and closed) a window of its own since.
    if (c.window) c.window->MakeCurrent();
    return c.renderer.get();
}

const std::string& GLTestContext::Failure() { return Shared().failure; }

Image GLTestContext::DrawScreen() {
    RenderFrame frame;
    frame.ScreenWidth = Screen::Width();
    frame.ScreenHeight = Screen::Height();
    FrameBuilder::Build(frame);
    Renderer()->Render(frame);
    return Renderer()->ReadScreen();
}

std::filesystem::path GLTestContext::ScreensFolder(const std::filesystem::path& fallback) {
    std::filesystem::path dir = fallback;
    if (const char* out = std::getenv("SHELFPACK_SCREENS_DIR"); out && *out) dir = out;
    std::filesystem::create_directories(dir);
    return dir;
}

void GLTestContext::Keep(const Image& image, const std::filesystem::path& fallback, const std::string& name) {
    const auto file = ScreensFolder(fallback) / (name + ".png");
    EXPECT_TRUE(ImageFile::WritePng(image, file.string())) << "could not write " << file;
}

int PixelDistance(Rgba8 a, Rgba8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

::testing::AssertionResult PixelNear(const Image& image, int x, int y, Rgba8 expected, int tolerance) {
    Rgba8 got = image.ScreenPixel(x, y);
    if (PixelDistance(got, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(got.r) << ", " << int(got.g)
                                         << ", " << int(got.b) << ", " << int(got.a) << "), expected about ("
                                         << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b)
                                         << ", " << int(expected.a) << ")";
}
