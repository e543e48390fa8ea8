#pragma once

#include <openssl/evp.h>

#include <memory>
#include <ostream>
#include <streambuf>
#include <vector>

namespace Game::SaveData {

// An output stream buffer that encrypts or decrypts (AES-128-CBC, PKCS#7) everything written to it and passes the
// result on to another stream. Finish() writes the last, padded block (or checks it when decrypting) and raises a
// CryptoError when it does not verify.
class CipherStreamBuffer : public std::streambuf {
public:
    enum class Direction { Encrypt, Decrypt };

    CipherStreamBuffer(std::ostream& sink, Direction direction, const unsigned char* key, const unsigned char* iv);
    CipherStreamBuffer(const CipherStreamBuffer&) = delete;
    CipherStreamBuffer& operator=(const CipherStreamBuffer&) = delete;
    ~CipherStreamBuffer() override;

    void Finish();

protected:
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int_type overflow(int_type ch) override;

private:
    void Put(const unsigned char* bytes, int count);

    std::ostream& _sink;
    Direction _direction;
    EVP_CIPHER_CTX* _context = nullptr;
    std::vector<unsigned char> _out;
    bool _finished = false;
};

}  // namespace Game::SaveData
