/*
 * Ties an asset to its owning block and derives its name from its key.
 */
#include "Engine/Assets/Asset.h"

namespace Engine {

Asset::~Asset() = default;

std::shared_ptr<Asset> Asset::Shared() const {
    std::shared_ptr<void> owner = _owner.lock();
    if (!owner) return {};
    // Shares the owner's count while pointing at this asset, so a whole group stays alive.
    return std::shared_ptr<Asset>(std::move(owner), const_cast<Asset*>(this));
}

void Asset::SetKey(std::string key) {
    _key = std::move(key);
    std::string_view file = _key;
    if (auto slash = file.rfind('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    // A leading dot is no extension: ".hidden" stays whole.
    if (auto dot = file.rfind('.'); dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
    _name = std::string(file);
}

}  // namespace Engine
