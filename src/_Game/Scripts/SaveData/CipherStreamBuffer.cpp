/*
 * Turns stream writes into cipher calls and forwards the result to the sink. No put area is set,
 * so writes arrive through xsputn or overflow, and both go to Put. The cipher context carries
 * partial blocks from one Put to the next. Finish must come last, because the destructor only
 * frees the context and does not flush the final block.
 */
#include "_Game/Scripts/SaveData/CipherStreamBuffer.h"

#include "_Game/Scripts/SaveData/CryptoError.h"

#include <climits>

namespace Game::SaveData {
namespace {
constexpr int BlockSize = 16;
constexpr int ChunkSize = 1 << 16;  // largest piece handed to the cipher at once
}  // namespace

CipherStreamBuffer::CipherStreamBuffer(std::ostream& sink, Direction direction, const unsigned char* key,
                                       const unsigned char* iv)
    : _sink(sink), _direction(direction), _context(EVP_CIPHER_CTX_new()) {
    if (!_context) throw CryptoError("The cipher could not be created.");
    const int encrypt = direction == Direction::Encrypt ? 1 : 0;
    if (EVP_CipherInit_ex(_context, EVP_aes_128_cbc(), nullptr, key, iv, encrypt) != 1) {
        // A throwing constructor never runs the destructor, so the context is freed by hand here.
        EVP_CIPHER_CTX_free(_context);
        throw CryptoError("The cipher could not be set up.");
    }
}

CipherStreamBuffer::~CipherStreamBuffer() { EVP_CIPHER_CTX_free(_context); }

void CipherStreamBuffer::Put(const unsigned char* bytes, int count) {
    if (_finished) throw CryptoError("The cipher stream is already finished.");
    // One call can return more than it was given: with 15 bytes held back, 17 new ones complete
    // two blocks, 32 bytes.
    _out.resize(static_cast<std::size_t>(count) + BlockSize);
    int written = 0;
    if (EVP_CipherUpdate(_context, _out.data(), &written, bytes, count) != 1) {
        throw CryptoError("The data could not be passed through the cipher.");
    }
    _sink.write(reinterpret_cast<const char*>(_out.data()), written);
    if (!_sink) throw std::ios_base::failure("The cipher's output stream refused the data.");
}

std::streamsize CipherStreamBuffer::xsputn(const char* data, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        // The cap keeps each piece within int, which the cipher call takes: 100000 bytes go as
        // 65536 and then 34464.
        const int piece = static_cast<int>(std::min<std::streamsize>(count - done, ChunkSize));
        Put(reinterpret_cast<const unsigned char*>(data + done), piece);
        done += piece;
    }
    return count;
}

CipherStreamBuffer::int_type CipherStreamBuffer::overflow(int_type ch) {
    // End-of-file carries no character, so nothing is written and a value meaning success is
    // returned.
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const unsigned char byte = static_cast<unsigned char>(traits_type::to_char_type(ch));
    Put(&byte, 1);
    return ch;
}

void CipherStreamBuffer::Finish() {
    if (_finished) return;
    // Set before the final step, so even a failed Finish is not repeated and later Put calls
    // throw.
    _finished = true;
    _out.resize(BlockSize);
    int written = 0;
    if (EVP_CipherFinal_ex(_context, _out.data(), &written) != 1) {
        throw CryptoError(_direction == Direction::Decrypt
                              ? "The data could not be decrypted: it is damaged or was written under another password."
                              : "The data could not be encrypted.");
    }
    _sink.write(reinterpret_cast<const char*>(_out.data()), written);
    if (!_sink) throw std::ios_base::failure("The cipher's output stream refused the data.");
}

}  // namespace Game::SaveData
