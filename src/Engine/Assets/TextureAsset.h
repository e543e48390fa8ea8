#pragma once

#include <memory>
#include <string>

#include "Engine/Assets/Asset.h"
#include "Engine/Render/Texture.h"

namespace Engine {

// A picture file (PNG, JPEG), decoded: its pixels stay on the CPU side in a Texture, which a renderer uploads
// the first time it draws it. Objects that show it keep the Texture, so it outlives the asset if need be.
class TextureAsset : public Asset {
public:
    explicit TextureAsset(std::shared_ptr<Texture> texture);
    ~TextureAsset() override;

    std::string KindName() const override { return "texture"; }
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    int Width() const { return _texture->Width(); }
    int Height() const { return _texture->Height(); }

    // The key of the file a texture was loaded from, while its asset lives (for the debug panel and writers).
    static std::string KeyOfTexture(const Texture& texture);

private:
    std::shared_ptr<Texture> _texture;
};

}  // namespace Engine
