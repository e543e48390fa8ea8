#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A key, resource path or content name that could reach outside the content folder, or is not a key at all.
class AssetKeyError : public std::invalid_argument {
public:
    AssetKeyError(std::string text, const std::string& problem);

    // The refused key, path or name.
    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

}  // namespace Engine
