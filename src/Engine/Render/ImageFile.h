#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Engine/Render/Image.h"

namespace Engine {

// Reading and writing picture files: PNG and JPEG, nothing else (the content guide allows only these).
// Failures are logged as errors naming the file; nothing throws.
class ImageFile {
public:
    // Pictures wider or taller than this are refused before any pixel is decoded: a few hundred bytes of header
    // can otherwise ask for gigabytes.
    static constexpr int MaxDimension = 4096;

    static std::optional<Image> Load(const std::string& path);
    static std::optional<Image> Decode(std::span<const uint8_t> bytes);
    // As above; when nothing comes back, `problem` says why ("not a PNG or JPEG file", "8812x33168 is larger
    // than ...").
    static std::optional<Image> Decode(std::span<const uint8_t> bytes, std::string& problem);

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
