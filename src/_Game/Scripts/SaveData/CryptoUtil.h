#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Game::SaveData {

// Names save files and seals their contents. A sealed file is a random 16-byte initialisation vector followed by
// the AES-128-CBC (PKCS#7) encryption of the data, under a key derived by PBKDF2-HMAC-SHA256 (100 rounds, the
// initialisation vector as salt) from the save password.
class CryptoUtil {
public:
    // SHA-256 of the UTF-8 bytes, as 64 lowercase hexadecimal digits.
    static std::string Hash(std::string_view srcStr);

    static std::vector<std::uint8_t> Encrypt(const std::vector<std::uint8_t>& bytes, std::string_view password);
    // Raises CryptoError for data that is too short, damaged or sealed under another password.
    static std::vector<std::uint8_t> Decrypt(const std::vector<std::uint8_t>& bytes, std::string_view password);

    // Stream forms: encryption reads the input from its start; decryption reads from where the input stands.
    static void Encrypt(std::istream& input, std::ostream& output, std::string_view password, int bufferSize);
    static void Decrypt(std::istream& input, std::ostream& output, std::string_view password, int bufferSize);

    // Copies with one buffer of bufferSize bytes until a read gives nothing.
    static void CopyStream(std::istream& input, std::ostream& output, int bufferSize);

private:
    static constexpr int IvSize = 16;
    static constexpr int KeySize = 16;
    static constexpr int PwIterations = 100;
    static constexpr int BufferSize = 2048;

    static void DeriveKey(std::string_view password, const unsigned char* iv, unsigned char* key);
};

}  // namespace Game::SaveData
