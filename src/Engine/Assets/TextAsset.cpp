#include "Engine/Assets/TextAsset.h"

#include "Engine/Assets/AssetTypes.h"

namespace Engine {
namespace {
const AssetType<TextAsset> s_type("Engine.TextAsset");
}  // namespace
}  // namespace Engine
