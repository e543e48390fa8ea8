#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Engine/Render/Image.h"

namespace Engine {

// Reading and writing picture files (PNG, JPEG; reading also takes the other common formats).
// Failures are logged as errors naming the file; nothing throws.
class ImageFile {
public:
    static std::optional<Image> Load(const std::string& path);
    static std::optional<Image> Decode(std::span<const uint8_t> bytes);

    static std::vector<uint8_t> EncodePng(const Image& image);
    // Quality 1..100. JPEG keeps no alpha: only the colour channels are written.
    static std::vector<uint8_t> EncodeJpeg(const Image& image, int quality = 90);

    // Write the bytes to `path`, replacing any file there (through a temporary file, so a failed write never
    // leaves half a picture) and making missing folders.
    static bool WritePng(const Image& image, const std::string& path);
    static bool WriteJpeg(const Image& image, const std::string& path, int quality = 90);
    static bool WriteBytes(std::span<const uint8_t> bytes, const std::string& path);
};

}  // namespace Engine
