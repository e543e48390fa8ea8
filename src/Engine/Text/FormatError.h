#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A composite format text that cannot be filled: a brace out of place, a placeholder index beyond the arguments,
// or a number format the value cannot take ("D3" on a fraction).
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
