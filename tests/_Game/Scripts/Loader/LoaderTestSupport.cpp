#include "LoaderTestSupport.h"

#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/ImageFile.h"

namespace LoaderTests {
namespace {
const Engine::ComponentType<Item> s_item("LoaderTests.Item");
const Engine::ComponentType<Slots> s_slots("LoaderTests.Slots");
}  // namespace

void ContentTest::WriteThumbnail(const std::string& type, int width) {
    const std::filesystem::path file = Engine::AssetKeys::FileOf("Assets/_Game/Inventory/Thumbnails/" + type + ".png");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(Engine::ImageFile::WritePng(Engine::Image(width, 2, Engine::Rgba8{10, 20, 30, 255}), file.string()));
}

}  // namespace LoaderTests
