/*
 * Hashes text to hexadecimal and encrypts or decrypts data with a password. The byte-vector forms
 * wrap their data in string streams and call the stream forms, which derive a key, push the input
 * through a CipherStreamBuffer with CopyStream and then call Finish. Encrypt and Decrypt must
 * agree on the layout and the key settings, or existing data no longer opens.
 */
#include "_Game/Scripts/SaveData/CryptoUtil.h"

#include "_Game/Scripts/SaveData/CipherStreamBuffer.h"
#include "_Game/Scripts/SaveData/CryptoError.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <sstream>
#include <stdexcept>

namespace Game::SaveData {
namespace {

std::string ToBytes(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::vector<std::uint8_t> FromBytes(const std::string& bytes) {
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

std::string CryptoUtil::Hash(std::string_view srcStr) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(srcStr.data(), srcStr.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        throw CryptoError("SHA-256 could not be computed.");
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, then low: the byte 0xAF becomes "af".
        hex += Digits[digest[i] >> 4];
        hex += Digits[digest[i] & 0x0F];
    }
    return hex;
}

// Fills exactly KeySize bytes at key. The same password with another iv gives another key, so
// Decrypt needs the stored iv before it can call this.
void CryptoUtil::DeriveKey(std::string_view password, const unsigned char* iv, unsigned char* key) {
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), iv, IvSize, PwIterations, EVP_sha256(),
                          KeySize, key) != 1) {
        throw CryptoError("The key could not be derived from the password.");
    }
}

std::vector<std::uint8_t> CryptoUtil::Encrypt(const std::vector<std::uint8_t>& bytes, std::string_view password) {
    std::istringstream input(ToBytes(bytes));
    std::ostringstream output;
    Encrypt(input, output, password, BufferSize);
    return FromBytes(output.str());
}

std::vector<std::uint8_t> CryptoUtil::Decrypt(const std::vector<std::uint8_t>& bytes, std::string_view password) {
    std::istringstream input(ToBytes(bytes));
    std::ostringstream output;
    Decrypt(input, output, password, BufferSize);
    return FromBytes(output.str());
}

void CryptoUtil::Encrypt(std::istream& input, std::ostream& output, std::string_view password, int bufferSize) {
    // Flags left by earlier reading are dropped first, since seekg does nothing on a stream marked
    // as failed.
    input.clear();
    input.seekg(0);
    std::array<unsigned char, IvSize> iv{};
    if (RAND_bytes(iv.data(), IvSize) != 1) throw CryptoError("No random bytes for the initialisation vector.");
    std::array<unsigned char, KeySize> key{};
    DeriveKey(password, iv.data(), key.data());

    // Written unencrypted ahead of the cipher output, where Decrypt reads it back. Five bytes of
    // input thus give 16 + 16 = 32 bytes.
    output.write(reinterpret_cast<const char*>(iv.data()), IvSize);
    CipherStreamBuffer cipher(output, CipherStreamBuffer::Direction::Encrypt, key.data(), iv.data());
    // The cipher context has already taken in the key, so this copy can be wiped.
    OPENSSL_cleanse(key.data(), key.size());
    std::ostream encrypting(&cipher);
    // An ostream swallows exceptions from its buffer and only sets badbit; with this mask the
    // buffer's own CryptoError is rethrown to the caller.
    encrypting.exceptions(std::ios_base::badbit);
    CopyStream(input, encrypting, bufferSize);
    cipher.Finish();
}

void CryptoUtil::Decrypt(std::istream& input, std::ostream& output, std::string_view password, int bufferSize) {
    std::array<unsigned char, IvSize> iv{};
    input.read(reinterpret_cast<char*>(iv.data()), IvSize);
    // Fifteen bytes fail here. Exactly 16 pass, but then Finish throws because there is no final
    // block to check.
    if (input.gcount() < IvSize) {
        throw CryptoError("The data is damaged: it is shorter than its initialisation vector.");
    }
    std::array<unsigned char, KeySize> key{};
    DeriveKey(password, iv.data(), key.data());

    CipherStreamBuffer cipher(output, CipherStreamBuffer::Direction::Decrypt, key.data(), iv.data());
    OPENSSL_cleanse(key.data(), key.size());
    std::ostream decrypting(&cipher);
    decrypting.exceptions(std::ios_base::badbit);
    CopyStream(input, decrypting, bufferSize);
    cipher.Finish();
}

void CryptoUtil::CopyStream(std::istream& input, std::ostream& output, int bufferSize) {
    if (bufferSize <= 0) throw std::invalid_argument("bufferSize must be positive");
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize));
    for (;;) {
        input.read(buffer.data(), bufferSize);
        // The last short read marks the stream as failed yet still delivers bytes, so the count
        // decides, not the stream state. With a 2048-byte buffer, 5000 bytes arrive as 2048, 2048
        // and 904, and the next read gives 0 and ends the loop.
        const std::streamsize count = input.gcount();
        if (count == 0) break;
        output.write(buffer.data(), count);
        if (!output) throw std::ios_base::failure("The output stream refused the data.");
    }
}

}  // namespace Game::SaveData
