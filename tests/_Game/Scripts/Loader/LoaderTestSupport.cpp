/*
 * Adds the test components to the runtime as a layer over the game's own, and writes the thumbnail
 * images.
 */
#include "LoaderTestSupport.h"

#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/Runtime.h"

namespace LoaderTests {
namespace {

// These names must equal the "type" values in the prefab texts that WriteItemModel and
// WriteAlignment write.
void RegisterTypes() {
    Engine::ComponentTypes::Add<Item>("LoaderTests.Item");
    Engine::ComponentTypes::Add<Slots>("LoaderTests.Slots");
}

const Engine::RuntimeLayer s_layer{"LoaderTests", &RegisterTypes};

}  // namespace

void ContentTest::InstallLayers() {
    GameTest::InstallLayers();
    Engine::Runtime::Install(s_layer);
}

void ContentTest::WriteThumbnail(const std::string& type, int width) {
    const std::filesystem::path file = Engine::AssetKeys::FileOf("Assets/_Game/Inventory/Thumbnails/" + type + ".png");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(Engine::ImageFile::WritePng(Engine::Image(width, 2, Engine::Rgba8{10, 20, 30, 255}), file.string()));
}

}  // namespace LoaderTests
