/*
 * Ties each texture to its asset through a table keyed by texture id, which constructor and
 * destructor keep current, so a writer can get from a bare texture back to its key.
 */
#include "Engine/Assets/TextureAsset.h"

#include <stdexcept>
#include <unordered_map>

namespace Engine {
namespace {

// Texture id -> its asset, while the asset lives.
std::unordered_map<uint64_t, const TextureAsset*>& Loaded() {
    static std::unordered_map<uint64_t, const TextureAsset*> loaded;
    return loaded;
}

}  // namespace

TextureAsset::TextureAsset(std::shared_ptr<Texture> texture) : _texture(std::move(texture)) {
    if (!_texture) throw std::invalid_argument("A texture asset needs a texture");
    Loaded()[_texture->Id()] = this;
}

TextureAsset::~TextureAsset() {
    auto it = Loaded().find(_texture->Id());
    // A later asset over the same texture takes over the entry, which must then outlive this one.
    if (it != Loaded().end() && it->second == this) Loaded().erase(it);
}

std::shared_ptr<Texture> TextureAsset::GetTexture() const {
    std::shared_ptr<Asset> owner = Shared();
    // Aliasing pointer: it points at the texture but counts as an owner of the asset.
    return owner ? std::shared_ptr<Texture>(std::move(owner), _texture.get()) : _texture;
}

std::string TextureAsset::KeyOfTexture(const Texture& texture) {
    auto it = Loaded().find(texture.Id());
    return it == Loaded().end() ? std::string() : it->second->Key();
}

}  // namespace Engine
