/*
 * Encrypts with ChaCha20, leaving the key stream to OpenSSL while state_ keeps the sixteen-word
 * state: constants, key, block counter, nonce. The constructor fills state_ and keys the context;
 * each EncryptBytes call then builds its IV from words 12 to 15 and moves the counter on.
 * blocksLeft_ stops the counter from wrapping, which would repeat key stream. Because the data is
 * XORed with the key stream, the same call also decrypts. The block function and quarter round are
 * worked out in plain code on the caller's arrays, apart from that path.
 */
#include "net/cipher/ChaCha20Cipher.h"

#include <openssl/evp.h>
#include <string.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "net/cipher/CipherErrors.h"
#include "net/cipher/Util.h"

namespace stalwyn::TCP {
namespace {

// These sixteen bytes are fixed by the ChaCha20 definition and fill state words 0 to 3; changing
// one gives a different cipher.
constexpr uint8_t kSigma[16] = {'e', 'x', 'p', 'a', 'n', 'd', ' ', '3',
                                '2', '-', 'b', 'y', 't', 'e', ' ', 'k'};

void DoubleRound(uint32_t* x) {
    // The same steps as the public QuarterRound, without its checks, since the indices below are
    // constants.
    auto qr = [x](int a, int b, int c, int d) {
        x[a] += x[b];
        x[d] = Util::Rotate(x[d] ^ x[a], 16);
        x[c] += x[d];
        x[b] = Util::Rotate(x[b] ^ x[c], 12);
        x[a] += x[b];
        x[d] = Util::Rotate(x[d] ^ x[a], 8);
        x[c] += x[d];
        x[b] = Util::Rotate(x[b] ^ x[c], 7);
    };
    // The words form a 4 by 4 grid, row by row: first its four columns are mixed.
    qr(0, 4, 8, 12);
    qr(1, 5, 9, 13);
    qr(2, 6, 10, 14);
    qr(3, 7, 11, 15);
    // Then the diagonals, each moving one column right per row and wrapping round, as in 1, 6, 11,
    // 12.
    qr(0, 5, 10, 15);
    qr(1, 6, 11, 12);
    qr(2, 7, 8, 13);
    qr(3, 4, 9, 14);
}

// Unchecked: callers have validated both arrays.
void Block(uint8_t* out, const uint32_t* in) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = in[i];
    // Ten double rounds make the cipher's twenty rounds.
    for (int i = 0; i < 10; ++i) DoubleRound(x);
    for (int i = 0; i < 16; ++i) {
        // Adding the input back, modulo 2^32, is what keeps the rounds from being run backwards to
        // the key. Each sum is written low byte first: 0x01020304 becomes 04 03 02 01.
        const uint32_t v = x[i] + in[i];
        out[4 * i] = static_cast<uint8_t>(v);
        out[4 * i + 1] = static_cast<uint8_t>(v >> 8);
        out[4 * i + 2] = static_cast<uint8_t>(v >> 16);
        out[4 * i + 3] = static_cast<uint8_t>(v >> 24);
    }
    // These words, subtracted from the block, would give back the input and the key in it.
    explicit_bzero(x, sizeof x);
}

}  // namespace

ChaCha20Cipher::ChaCha20Cipher(std::span<const uint8_t> key, std::span<const uint8_t> nonce,
                               uint32_t counter) {
    // Checks the key's length before OpenSSL reads 32 bytes through the bare pointer below.
    KeySetup(key);
    IvSetup(nonce, counter);
    context_ = EVP_CIPHER_CTX_new();
    // Sets the cipher and key but no IV; EncryptBytes supplies one on every call.
    if (context_ == nullptr ||
        EVP_EncryptInit_ex(context_, EVP_chacha20(), nullptr, key.data(), nullptr) != 1) {
        // The destructor does not run when a constructor throws, so the key words and the context
        // are released here.
        Dispose();
        throw std::runtime_error("ChaCha20: the cipher context could not be set up");
    }
}

ChaCha20Cipher::~ChaCha20Cipher() {
    Dispose();
}

void ChaCha20Cipher::KeySetup(std::span<const uint8_t> key) {
    if (key.data() == nullptr) throw ArgumentNullError("key", "Key is null");
    if (key.size() != kKeyLength)
        throw std::invalid_argument("Key length must be 32. Actual: " + std::to_string(key.size()));
    for (int i = 0; i < 4; ++i) state_[i] = Util::U8To32Little(kSigma, i * 4);
    // Word 4 + i takes key bytes 4i to 4i + 3, so i = 7 puts bytes 28 to 31 in word 11.
    for (int i = 0; i < 8; ++i) state_[4 + i] = Util::U8To32Little(key, i * 4);
}

void ChaCha20Cipher::IvSetup(std::span<const uint8_t> nonce, uint32_t counter) {
    if (nonce.data() == nullptr) {
        // KeySetup has already stored the key, so it is wiped before the constructor fails.
        Dispose();
        throw ArgumentNullError("nonce", "Nonce is null");
    }
    if (nonce.size() != kNonceLength) {
        Dispose();
        throw std::invalid_argument("Nonce length must be 12. Actual: " +
                                    std::to_string(nonce.size()));
    }
    state_[12] = counter;
    for (int i = 0; i < 3; ++i) state_[13 + i] = Util::U8To32Little(nonce, i * 4);
    // Blocks until the counter would wrap: 2^32 from counter 0, one from 0xFFFFFFFF. The first of
    // these needs more than 32 bits.
    blocksLeft_ = (uint64_t{1} << 32) - counter;
}

void ChaCha20Cipher::EncryptBytes(std::span<uint8_t> output, std::span<const uint8_t> input,
                                  int outputIndex, int inputIndex, int numBytes) {
    if (isDisposed) throw ObjectDisposedError("state", "The ChaCha state has been disposed");
    if (inputIndex < 0 || static_cast<size_t>(inputIndex) > input.size())
        throw IndexError("EncryptBytes: inputIndex runs past the input");
    // The index was checked first, so this subtraction cannot go below zero.
    if (numBytes < 0 || static_cast<size_t>(numBytes) > input.size() - inputIndex)
        throw ArgumentOutOfRangeError(
            "numBytes", "The number of bytes to read must be between [0..input.Length]");
    if (outputIndex < 0 || static_cast<size_t>(outputIndex) > output.size() ||
        static_cast<size_t>(numBytes) > output.size() - outputIndex)
        throw IndexError("EncryptBytes: outputIndex and numBytes run past the output");
    if (numBytes == 0) return;
    // Rounds up: 64 bytes take one block and 65 take two. The unused rest of the last block is
    // discarded, so both sides must split a stream into calls alike unless every call but the last
    // is a multiple of 64 bytes.
    const uint64_t blocks = (static_cast<uint64_t>(numBytes) + kBlockLength - 1) / kBlockLength;
    // Refused before any output is written or the counter moves.
    if (blocks > blocksLeft_)
        throw std::overflow_error("EncryptBytes: the block counter would wrap");

    // The IV is the little-endian block counter followed by the nonce words, as they stand in
    // the state. A fresh IV also starts a fresh block, dropping what a previous call left.
    uint8_t iv[16];
    for (int i = 0; i < 4; ++i) {
        const uint32_t word = state_[12 + i];
        iv[4 * i] = static_cast<uint8_t>(word);
        iv[4 * i + 1] = static_cast<uint8_t>(word >> 8);
        iv[4 * i + 2] = static_cast<uint8_t>(word >> 16);
        iv[4 * i + 3] = static_cast<uint8_t>(word >> 24);
    }
    const uint8_t* in = input.data() + inputIndex;
    uint8_t* out = output.data() + outputIndex;
    // OpenSSL works in place, but not on ranges that overlap only in part.
    std::vector<uint8_t> copy;
    // std::less orders pointers into unrelated arrays, for which a plain < promises no result.
    const std::less<const uint8_t*> before;
    // With 100 bytes and out ten past in, the ranges share 90 bytes and the input is copied; equal
    // pointers need no copy.
    if (in != out && before(in, out + numBytes) && before(out, in + numBytes)) {
        copy.assign(in, in + numBytes);
        in = copy.data();
    }
    int written = 0;
    // The null cipher and key keep those set by the constructor, so only the IV and block position
    // change.
    if (EVP_EncryptInit_ex(context_, nullptr, nullptr, nullptr, iv) != 1 ||
        EVP_EncryptUpdate(context_, out, &written, in, numBytes) != 1 ||
        written != numBytes) {
        explicit_bzero(iv, sizeof iv);
        if (!copy.empty()) explicit_bzero(copy.data(), copy.size());
        throw std::runtime_error("ChaCha20: the key stream could not be produced");
    }
    explicit_bzero(iv, sizeof iv);
    if (!copy.empty()) explicit_bzero(copy.data(), copy.size());
    // The last block leaves the counter where it is: there is no next block to point at.
    blocksLeft_ -= blocks;
    // From counter 1, 65 bytes move it to 3. At 0xFFFFFFFF with one block left, it adds 0 and
    // stays, while blocksLeft_ = 0 makes the next non-empty call throw.
    state_[12] += static_cast<uint32_t>(blocksLeft_ > 0 ? blocks : blocks - 1);
}

// The copy includes the key in words 4 to 11, and Dispose does not wipe it. After disposal the
// result is empty.
std::vector<uint32_t> ChaCha20Cipher::State() const {
    if (isDisposed) return {};
    return std::vector<uint32_t>(state_.begin(), state_.end());
}

void ChaCha20Cipher::ChaCha20BlockFunction(std::span<uint8_t> output,
                                           std::span<const uint32_t> input) {
    if (output.data() == nullptr) throw ArgumentNullError("output", "");
    if (input.data() == nullptr) throw ArgumentNullError("input", "");
    // Block reads and writes fixed amounts without looking at sizes, so both must match exactly.
    if (input.size() != kStateLength) throw std::invalid_argument("input");
    if (output.size() != kBlockLength) throw std::invalid_argument("output");
    Block(output.data(), input.data());
}

void ChaCha20Cipher::QuarterRound(std::span<uint32_t> x, int a, int b, int c, int d) {
    if (x.data() == nullptr) throw ArgumentNullError("x", "Input buffer is null");
    if (x.size() != kStateLength) throw std::invalid_argument("x");
    // All four indices are checked before the first write, so a throw leaves x unchanged.
    for (int i : {a, b, c, d})
        if (i < 0 || i >= static_cast<int>(kStateLength))
            throw IndexError("QuarterRound: word index outside the state");
    x[a] = Util::Add(x[a], x[b]);
    x[d] = Util::Rotate(Util::XOr(x[d], x[a]), 16);
    x[c] = Util::Add(x[c], x[d]);
    x[b] = Util::Rotate(Util::XOr(x[b], x[c]), 12);
    x[a] = Util::Add(x[a], x[b]);
    x[d] = Util::Rotate(Util::XOr(x[d], x[a]), 8);
    x[c] = Util::Add(x[c], x[d]);
    x[b] = Util::Rotate(Util::XOr(x[b], x[c]), 7);
}

void ChaCha20Cipher::Dispose() {
    // Makes repeated calls harmless: the destructor may follow an explicit Dispose, and the
    // context must be freed only once.
    if (isDisposed) return;
    // explicit_bzero, unlike a plain loop, survives the optimiser although the words are dead.
    explicit_bzero(state_.data(), sizeof state_);
    // Freeing the context wipes the key OpenSSL holds.
    if (context_ != nullptr) EVP_CIPHER_CTX_free(context_);
    context_ = nullptr;
    blocksLeft_ = 0;
    isDisposed = true;
}

}  // namespace stalwyn::TCP
