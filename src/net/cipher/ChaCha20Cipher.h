#pragma once
// The ChaCha20 stream cipher with the 96-bit nonce and 32-bit block counter layout of RFC 7539.
// Encrypting and decrypting are the same operation: XOR with the key stream.
//
// Each EncryptBytes call starts on a fresh key-stream block; what is left of a partial last block
// is thrown away. The block counter never wraps: a call that would need a block past counter
// 2^32 - 1 is refused before it writes anything, since carrying into the nonce would repeat the
// key stream of a neighbouring nonce. A cipher is not shared between threads.
//
// The key stream comes from OpenSSL's ChaCha20 (the same cipher, with its vector units); the
// class keeps the state words, the counter accounting and every check itself.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

struct evp_cipher_ctx_st;

namespace stalwyn::TCP {

class ChaCha20Cipher {
public:
    static constexpr size_t kKeyLength = 32;
    static constexpr size_t kNonceLength = 12;
    static constexpr size_t kBlockLength = 64;
    static constexpr size_t kStateLength = 16;

    /// Throws ArgumentNullError for a missing key or nonce and std::invalid_argument for one of
    /// the wrong length.
    ChaCha20Cipher(std::span<const uint8_t> key, std::span<const uint8_t> nonce, uint32_t counter);
    ~ChaCha20Cipher();
    ChaCha20Cipher(const ChaCha20Cipher&) = delete;
    ChaCha20Cipher& operator=(const ChaCha20Cipher&) = delete;

    /// XORs numBytes bytes of input from inputIndex with the key stream into output from
    /// outputIndex. Throws ObjectDisposedError after Dispose, ArgumentOutOfRangeError for a count
    /// that does not fit the input after inputIndex, IndexError for offsets or a count that run
    /// past either buffer, std::overflow_error when the block counter would wrap.
    void EncryptBytes(std::span<uint8_t> output, std::span<const uint8_t> input, int outputIndex,
                      int inputIndex, int numBytes);

    /// The 16 state words; empty once disposed.
    std::vector<uint32_t> State() const;

    /// The 64-byte key-stream block of a 16-word state; the state is not changed.
    static void ChaCha20BlockFunction(std::span<uint8_t> output, std::span<const uint32_t> input);
    /// The quarter round on words a, b, c, d of the 16-word array x, in place.
    static void QuarterRound(std::span<uint32_t> x, int a, int b, int c, int d);

    /// Overwrites the state with zeros; later calls change nothing.
    void Dispose();

private:
    void KeySetup(std::span<const uint8_t> key);
    void IvSetup(std::span<const uint8_t> nonce, uint32_t counter);

    std::array<uint32_t, kStateLength> state_{};
    /// OpenSSL's context holding the key; each call sets its IV (counter and nonce) afresh.
    evp_cipher_ctx_st* context_ = nullptr;
    /// Blocks the counter can still give without wrapping.
    uint64_t blocksLeft_ = 0;
    bool isDisposed = false;
};

}  // namespace stalwyn::TCP
