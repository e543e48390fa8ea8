#include "Engine/Render/ImageFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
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
// The reader copies zero bytes into a null buffer when a PNG's first data chunk is empty, which is undefined
// behaviour however harmless it looks: inside the reader, copies of nothing are skipped.
namespace {
void* CopyUnlessEmpty(void* to, const void* from, size_t size) { return size == 0 ? to : std::memcpy(to, from, size); }
}  // namespace
#define memcpy CopyUnlessEmpty
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
// Only the formats the content guide allows are even compiled in. The size check below comes first; the reader's
// own cap stands behind it, high enough that the check can still say how large a refused picture was.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_MAX_DIMENSIONS (1 << 16)
#include <stb_image.h>
#undef memcpy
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

bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// The reader trusts each Huffman table's code counts and writes past its arrays when they add up to more than 256,
// in the size query as well as in the decode: every table is checked before the reader sees the file. Anything
// else odd about the segments is left to the reader, which refuses it with its own words.
bool JpegTablesFit(std::span<const uint8_t> bytes) {
    const size_t n = bytes.size();
    for (size_t at = 2; at + 4 <= n;) {
        if (bytes[at] != 0xFF) {  // entropy-coded data between markers
            ++at;
            continue;
        }
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;  // stuffed byte, or a marker without a length
            continue;
        }
        if (marker == 0xD9) break;
        const size_t length = (static_cast<size_t>(bytes[at + 2]) << 8) | bytes[at + 3];
        if (length < 2) break;
        if (marker == 0xC4) {
            // A table may run past the end of a cut file: the reader reads zeros there, and so does this check.
            auto byte = [&](size_t i) -> size_t { return i < n ? bytes[i] : 0; };
            const size_t end = at + 2 + length;
            for (size_t table = at + 4; table < end && table < n;) {
                size_t codes = 0;
                for (size_t i = 1; i <= 16; ++i) codes += byte(table + i);
                if (codes > 256) return false;
                table += 17 + codes;
            }
        }
        if (length > n - at - 2) break;
        at += 2 + length;
    }
    return true;
}

}  // namespace

std::optional<Image> ImageFile::Decode(std::span<const uint8_t> bytes) {
    std::string problem;
    return Decode(bytes, problem);
}

std::optional<Image> ImageFile::Decode(std::span<const uint8_t> bytes, std::string& problem) {
    const bool png = StartsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    const bool jpeg = StartsWith(bytes, {0xFF, 0xD8, 0xFF});
    if (!png && !jpeg) {
        problem = "not a PNG or JPEG file";
        return std::nullopt;
    }
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        problem = "the file is too large";
        return std::nullopt;
    }
    const int size = static_cast<int>(bytes.size());
    long long w = 0, h = 0;
    int channels = 0;
    if (png) {
        // The header chunk always comes first and gives the size right away; the reader itself would refuse a
        // large one only with a vague word.
        if (bytes.size() < 24 || !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
            problem = "a damaged PNG file (no header)";
            return std::nullopt;
        }
        auto word = [&](size_t at) {
            return (static_cast<long long>(bytes[at]) << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) |
                   bytes[at + 3];
        };
        w = word(16);
        h = word(20);
        // The reader grows its buffer to what a chunk's length field claims before it finds the bytes missing:
        // a few bytes claiming gigabytes. Every chunk must fit in the file.
        for (size_t at = 8; at + 8 <= bytes.size();) {
            const auto length = static_cast<size_t>(word(at));
            if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4) {
                problem = "a damaged PNG file (a chunk runs past the end of the file)";
                return std::nullopt;
            }
            if (std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), "IEND"))
                break;
            at += 12 + length;
        }
    } else if (!JpegTablesFit(bytes)) {
        problem = "a damaged JPEG file (a Huffman table with more than 256 codes)";
        return std::nullopt;
    } else if (int iw = 0, ih = 0; stbi_info_from_memory(bytes.data(), size, &iw, &ih, &channels)) {
        w = iw;
        h = ih;
    } else {
        problem = fmt::format("a damaged {0} file ({1})", png ? "PNG" : "JPEG", stbi_failure_reason());
        return std::nullopt;
    }
    if (w <= 0 || h <= 0) {
        problem = fmt::format("a damaged {0} file (a picture of {1}x{2})", png ? "PNG" : "JPEG", w, h);
        return std::nullopt;
    }
    if (w > MaxDimension || h > MaxDimension) {
        problem = fmt::format("a picture of {0}x{1} is larger than the largest allowed, {2}x{2}", w, h, MaxDimension);
        return std::nullopt;
    }
    int width = 0, height = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
    if (!pixels) {
        problem = fmt::format("a damaged {0} file ({1})", png ? "PNG" : "JPEG", stbi_failure_reason());
        return std::nullopt;
    }
    std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return Image(width, height, std::move(rgba));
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
    std::string problem;
    auto image = Decode(bytes, problem);
    if (!image) Log::Error(fmt::format("Could not read the picture {0}: {1}", path, problem));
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
