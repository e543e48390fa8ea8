/*
 * Wraps CPU pixels as a texture with its own id, from an image, a file or raw bytes. The pixels
 * are held as a shared immutable image, and a change swaps in a new one and raises the version.
 */
#include "Engine/Render/Texture.h"

#include <vector>

#include "Engine/Render/ImageFile.h"
#include "Engine/Render/ResourceId.h"

namespace Engine {

Texture::Texture(Image image, TextureFilter filter)
    : Texture(std::make_shared<const Image>(std::move(image)), filter) {}

// A null image becomes an empty one, which lets Width, Height and Pixels dereference without
// checking.
Texture::Texture(std::shared_ptr<const Image> image, TextureFilter filter)
    : _id(NewRenderResourceId()), _image(image ? std::move(image) : std::make_shared<const Image>()), _filter(filter) {}

std::shared_ptr<Texture> Texture::FromImage(Image image, TextureFilter filter) {
    return std::make_shared<Texture>(std::move(image), filter);
}

std::shared_ptr<Texture> Texture::FromImage(std::shared_ptr<const Image> image, TextureFilter filter) {
    return std::make_shared<Texture>(std::move(image), filter);
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path, TextureFilter filter) {
    auto image = ImageFile::Load(path);
    if (!image) return nullptr;
    return FromImage(std::move(*image), filter);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba, TextureFilter filter) {
    // Counts in size_t so large sizes don't overflow int; a negative side counts as 0. A 2 x 3
    // picture needs 24 bytes.
    size_t count = static_cast<size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0) * 4;
    std::vector<uint8_t> bytes(rgba, rgba + (rgba ? count : 0));
    // Null pixels give a fully transparent black picture.
    if (!rgba) bytes.assign(count, 0);
    return FromImage(Image(width, height, std::move(bytes)), filter);
}

void Texture::SetPixels(Image image) {
    // Other textures sharing the old image keep it unchanged.
    _image = std::make_shared<const Image>(std::move(image));
    ++_version;
}

}  // namespace Engine
