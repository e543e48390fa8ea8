#pragma once

#include <stdexcept>
#include <string>

namespace Game::SaveData {

// Encrypted data that cannot be opened: too short, cut, altered or written under another password. Also raised
// when the system cannot supply random bytes or derive a key.
class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Game::SaveData
