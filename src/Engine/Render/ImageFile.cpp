#include "Engine/Render/ImageFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Engine/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <fmt/format.h>

namespace Engine {

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::optional<Image> ImageFile::Decode(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return std::nullopt;
    std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return Image(w, h, std::move(rgba));
}

std::optional<Image> ImageFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Could not open the picture {0}", path));
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0, std::ios::beg);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto image = Decode(bytes);
    if (!image) Log::Error(fmt::format("Could not read the picture {0}: {1}", path, stbi_failure_reason()));
    return image;
}

std::vector<uint8_t> ImageFile::EncodePng(const Image& image) {
    std::vector<uint8_t> out;
    if (image.Empty()) return out;
    stbi_write_png_to_func(AppendBytes, &out, image.Width(), image.Height(), 4, image.Data(), image.Width() * 4);
    return out;
}

std::vector<uint8_t> ImageFile::EncodeJpeg(const Image& image, int quality) {
    std::vector<uint8_t> out;
    if (image.Empty()) return out;
    stbi_write_jpg_to_func(AppendBytes, &out, image.Width(), image.Height(), 4, image.Data(),
                           std::clamp(quality, 1, 100));
    return out;
}

bool ImageFile::WriteBytes(std::span<const uint8_t> bytes, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::path temp = target;
    temp += ".writing";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            Log::Error(fmt::format("Could not write the picture {0}", path));
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        Log::Error(fmt::format("Could not write the picture {0}: {1}", path, ec.message()));
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool ImageFile::WritePng(const Image& image, const std::string& path) {
    auto bytes = EncodePng(image);
    if (bytes.empty()) {
        Log::Error(fmt::format("Could not encode the picture {0} ({1}x{2})", path, image.Width(), image.Height()));
        return false;
    }
    return WriteBytes(bytes, path);
}

bool ImageFile::WriteJpeg(const Image& image, const std::string& path, int quality) {
    auto bytes = EncodeJpeg(image, quality);
    if (bytes.empty()) {
        Log::Error(fmt::format("Could not encode the picture {0} ({1}x{2})", path, image.Width(), image.Height()));
        return false;
    }
    return WriteBytes(bytes, path);
}

}  // namespace Engine
