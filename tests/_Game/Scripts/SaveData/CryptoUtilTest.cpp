/*
 * Pins the sealed format: a 16-byte IV, then AES-128-CBC ciphertext under a key derived from the
 * password. Round trips through Encrypt and Decrypt are paired with a decryption that calls
 * OpenSSL directly, so a change made alike in both directions still fails. The remaining tests
 * cover the hash used for file names, the fresh IV of each seal, input that must raise
 * CryptoError, and the stream forms.
 */
#include "_Game/Scripts/SaveData/CryptoUtil.h"

#include "_Game/Scripts/SaveData/CryptoError.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Game::SaveData::CryptoError;
using Game::SaveData::CryptoUtil;
using Bytes = std::vector<std::uint8_t>;

const std::string Password = "Qh7xLw2pRt9vMz4kNs6bYc3dFg8jHa5e";

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Opens a sealed buffer with OpenSSL directly, as any other program holding the password would.
Bytes OpenIndependently(const Bytes& sealed, const std::string& password) {
    unsigned char key[16];
    // The IV at the front also serves as the salt, so a new IV brings a new key too. The 100
    // rounds and the 16-byte key belong to the format.
    EXPECT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), sealed.data(), 16, 100,
                                EVP_sha256(), 16, key),
              1);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, sealed.data());
    // DecryptUpdate may write up to one block more than its input of sealed.size() - 16 bytes, so
    // the sealed size is room enough.
    Bytes plain(sealed.size());
    int n = 0, tail = 0;
    EVP_DecryptUpdate(ctx, plain.data(), &n, sealed.data() + 16, static_cast<int>(sealed.size() - 16));
    // The final step checks and strips the padding; n + tail is then the true length.
    const int ok = EVP_DecryptFinal_ex(ctx, plain.data() + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    EXPECT_EQ(ok, 1);
    plain.resize(static_cast<std::size_t>(n + tail));
    return plain;
}

TEST(CryptoUtil, HashIsLowercaseSha256Hex) {
    struct Case {
        const char* Text;
        const char* Hex;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"PlayerData", "9be991c8255c0f0bd0fd7e95b5cbe3363ae996d41dec39643e38b3d311c99819"},
    };
    for (const Case& c : cases) EXPECT_EQ(CryptoUtil::Hash(c.Text), c.Hex) << c.Text;
}

TEST(CryptoUtil, SealedDataIsTheIvThenPaddedCiphertextAndOpensAgain) {
    // Around the copy buffer (2048) and the block size (16).
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 2047u, 2048u, 2049u, 5000u}) {
        SCOPED_TRACE(n);
        Bytes plain(n);
        for (std::size_t i = 0; i < n; ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
        const Bytes sealed = CryptoUtil::Encrypt(plain, Password);
        // Padding adds 1 to 16 bytes, a whole block when the text already fills its last one: n =
        // 15 gives 32 bytes, n = 16 gives 48.
        EXPECT_EQ(sealed.size(), 16 + 16 * (n / 16 + 1));
        EXPECT_EQ(CryptoUtil::Decrypt(sealed, Password), plain);
        EXPECT_EQ(OpenIndependently(sealed, Password), plain);
    }
}

TEST(CryptoUtil, EverySealDrawsANewIv) {
    const Bytes plain = Text(R"({"Coin":300})");
    const Bytes first = CryptoUtil::Encrypt(plain, Password);
    const Bytes second = CryptoUtil::Encrypt(plain, Password);
    EXPECT_NE(Bytes(first.begin(), first.begin() + 16), Bytes(second.begin(), second.begin() + 16));
    EXPECT_NE(first, second);
    EXPECT_EQ(CryptoUtil::Decrypt(second, Password), plain);
}

TEST(CryptoUtil, DataThatCannotBeOpenedRaises) {
    const Bytes sealed = CryptoUtil::Encrypt(Text(R"({"Level":1,"RetryCountInLevel":0,"NoAds":false})"), Password);
    struct Case {
        const char* Name;
        Bytes Data;
    };
    // At 40 bytes the ciphertext is one and a half blocks. At 32 it is one whole block, ending in
    // the "r" of "Retr" (114), while a padding byte is at most 16.
    const Case cases[] = {
        {"empty", {}},
        {"shorter than the iv", Bytes(sealed.begin(), sealed.begin() + 15)},
        {"only the iv", Bytes(sealed.begin(), sealed.begin() + 16)},
        {"cut inside a block", Bytes(sealed.begin(), sealed.begin() + 40)},
        // The first block ends inside the JSON text, whose bytes are no valid padding.
        {"cut at a block end", Bytes(sealed.begin(), sealed.begin() + 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(CryptoUtil::Decrypt(c.Data, Password), CryptoError);
    }
}

TEST(CryptoUtil, StreamFormsSealFromTheStartAndOpenFromWhereTheInputStands) {
    std::istringstream input("abcdef");
    input.ignore(3);
    std::ostringstream sealed;
    // Three characters are already consumed, yet "abcdef" comes back whole: sealing rewinds its
    // input, opening must not, or it would take "xx" for part of the IV.
    CryptoUtil::Encrypt(input, sealed, Password, 4);

    std::istringstream prefixed("xx" + sealed.str());
    prefixed.ignore(2);
    std::ostringstream opened;
    CryptoUtil::Decrypt(prefixed, opened, Password, 1);
    EXPECT_EQ(opened.str(), "abcdef");
}

}  // namespace
