#include "AssetTestSupport.h"
#include "Engine/Assets/AssetTypes.h"
#include "Engine/Assets/ComponentTypes.h"

namespace AssetTests {
namespace {
const Engine::ComponentType<Holder> s_holder("AssetTests.Holder");
const Engine::AssetType<Layout> s_layout("AssetTests.Layout");
}  // namespace
}  // namespace AssetTests
