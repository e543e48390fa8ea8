/*
 * Names a data asset by its registered type, or "data asset" when unregistered.
 */
#include "Engine/Assets/DataAsset.h"

#include "Engine/Assets/AssetTypes.h"

namespace Engine {

std::string DataAsset::KindName() const {
    std::string_view name = AssetTypes::NameOf(typeid(*this));
    return name.empty() ? "data asset" : std::string(name);
}

}  // namespace Engine
