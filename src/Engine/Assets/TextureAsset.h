#pragma once

#include <memory>
#include <string>

#include "Engine/Assets/Asset.h"
#include "Engine/Render/Texture.h"

namespace Engine {

// A picture file (PNG, JPEG), decoded: its pixels stay on the CPU side in a Texture, which a renderer uploads
// the first time it draws it. The texture it hands out keeps the asset alive, so whatever shows the picture
// keeps it loaded, and loading the key again gives the same texture.
class TextureAsset : public Asset {
public:
    explicit TextureAsset(std::shared_ptr<Texture> texture);
    ~TextureAsset() override;

    std::string KindName() const override { return "texture"; }
    std::shared_ptr<Texture> GetTexture() const;
    int Width() const { return _texture->Width(); }
    int Height() const { return _texture->Height(); }

    // The key of the file a texture was loaded from, while its asset lives (for the debug panel and writers).
    static std::string KeyOfTexture(const Texture& texture);

private:
    std::shared_ptr<Texture> _texture;
};

}  // namespace Engine
