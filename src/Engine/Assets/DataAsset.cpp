#include "Engine/Assets/DataAsset.h"

#include "Engine/Assets/AssetTypes.h"

namespace Engine {

namespace {
// Named only: a file must name a type of its own.
const bool s_registered = (AssetTypes::Register("Engine.DataAsset", typeid(DataAsset)), true);
}  // namespace

std::string DataAsset::KindName() const {
    std::string_view name = AssetTypes::NameOf(typeid(*this));
    return name.empty() ? "data asset" : std::string(name);
}

}  // namespace Engine
