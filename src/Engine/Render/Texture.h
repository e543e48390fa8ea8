#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Render/Image.h"

namespace Engine {

enum class TextureFilter : uint8_t { Linear, Nearest };

// A picture the renderer can draw (sprites, thumbnails, UI art). The pixels stay on the CPU side; a backend
// uploads them the first time the texture is drawn and again whenever they change.
class Texture {
public:
    explicit Texture(Image image, TextureFilter filter = TextureFilter::Linear);
    // Shares pixels that nobody changes (a picture decoded once and drawn by several textures).
    explicit Texture(std::shared_ptr<const Image> image, TextureFilter filter = TextureFilter::Linear);

    static std::shared_ptr<Texture> FromImage(Image image, TextureFilter filter = TextureFilter::Linear);
    static std::shared_ptr<Texture> FromImage(std::shared_ptr<const Image> image,
                                              TextureFilter filter = TextureFilter::Linear);
    // Nothing (with an error logged) when the file cannot be read.
    static std::shared_ptr<Texture> FromFile(const std::string& path, TextureFilter filter = TextureFilter::Linear);
    // `rgba`: width * height * 4 bytes, rows from the top.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba,
                                               TextureFilter filter = TextureFilter::Linear);

    uint64_t Id() const { return _id; }
    // Grows each time the pixels change, so a backend knows to upload again.
    uint32_t Version() const { return _version; }
    int Width() const { return _image->Width(); }
    int Height() const { return _image->Height(); }
    const Image& Pixels() const { return *_image; }
    TextureFilter Filter() const { return _filter; }
    void SetPixels(Image image);

private:
    uint64_t _id;
    uint32_t _version = 1;
    std::shared_ptr<const Image> _image;  // never null; replaced, never written, so it can be shared
    TextureFilter _filter;
};

}  // namespace Engine
