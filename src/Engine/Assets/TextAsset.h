#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "Engine/Assets/Asset.h"

namespace Engine {

// A file's bytes, read as text where asked: level files, the item master, the localization table.
class TextAsset : public Asset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string bytes) : _bytes(std::move(bytes)) {}

    std::string KindName() const override { return "text"; }
    // The whole file as it is (UTF-8 for text files).
    const std::string& Text() const { return _bytes; }
    std::span<const uint8_t> Bytes() const { return {reinterpret_cast<const uint8_t*>(_bytes.data()), _bytes.size()}; }

private:
    std::string _bytes;
};

}  // namespace Engine
