/*
 * Checks the cipher from three sides: fixed vectors, comparison with a slow model of the key
 * stream, and calls that must be refused. The fixed vectors pin QuarterRound, the block function
 * and EncryptBytes one by one, so a failure points at a layer. ReferenceCipher then repeats each
 * accepted EncryptBytes call of the random test on a state of its own, and both the output and the
 * 16 state words must agree after it. The remaining tests cover what callers depend on: a call
 * takes whole blocks, a refused call changes nothing, and the block counter stops at its last
 * value.
 */
#include "net/cipher/ChaCha20Cipher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "net/cipher/CipherErrors.h"
#include "net/cipher/Util.h"

namespace stalwyn::TCP {
namespace {

using Bytes = std::vector<uint8_t>;

// Turns pairs of hex digits into bytes. The bound i + 1 < size also handles an empty string, since
// size - 1 would wrap there, and a single digit left at the end is dropped.
Bytes Hex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        if (hex[i] == ' ') {
            // The loop adds 2 afterwards, so stepping back one moves on by exactly the one space.
            // At index 0 the unsigned wrap is harmless: it comes back to 1.
            --i;
            continue;
        }
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// The 32 bytes 0, 1, 2 up to 31, the key that both vectors in the next two tests are defined with.
Bytes Key() {
    Bytes key(32);
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i);
    return key;
}

// RFC 7539, section 2.3.2.
TEST(ChaCha20CipherTest, BlockFunctionMatchesTheRfcVector) {
    const Bytes nonce = Hex("000000090000004a00000000");
    ChaCha20Cipher cipher(Key(), nonce, 1);
    const std::vector<uint32_t> state = cipher.State();
    // The block function fills a buffer the caller provides. It needs all 64 bytes; one of 63 is
    // refused, as the helper test at the end shows.
    Bytes block(64);
    ChaCha20Cipher::ChaCha20BlockFunction(block, state);
    EXPECT_EQ(block, Hex("10f1e7e4d13b5915500fdd1fa32071c4c7d1f4c733c068030422aa9ac3d46c4e"
                         "d2826446079faa0914c2d705d98b02a2b5129cd1de164eb9cbd083e8a2503c4e"));
    EXPECT_EQ(cipher.State(), state) << "the block function leaves the state alone";
}

// RFC 7539, section 2.4.2.
TEST(ChaCha20CipherTest, EncryptionMatchesTheRfcVector) {
    const std::string text =
        "Ladies and Gentlemen of the class of '99: If I could offer you only one tip for the "
        "future, sunscreen would be it.";
    const Bytes plain(text.begin(), text.end());
    ChaCha20Cipher cipher(Key(), Hex("000000000000004a00000000"), 1);
    Bytes out(plain.size());
    // The offsets come output first, then input, in the same order as the buffers. The text has
    // 114 bytes, so this takes block 1 whole and the first 50 bytes of block 2, which covers both
    // the step of the counter and a partial last block.
    cipher.EncryptBytes(out, plain, 0, 0, static_cast<int>(plain.size()));
    EXPECT_EQ(out, Hex("6e2e359a2568f98041ba0728dd0d6981e97e7aec1d4360c20a27afccfd9fae0b"
                       "f91b65c5524733ab8f593dabcd62b3571639d624e65152ab8f530c359f0861d8"
                       "07ca0dbf500d6a6156a38e088a22b65e52bc514d16ccf806818ce91ab7793736"
                       "5af90bbf74a35be6b40b8eedf2785e42874d"));
}

// RFC 7539, appendix A.2, test vector 1: the all-zero key and nonce give the plain key stream.
TEST(ChaCha20CipherTest, TheAllZeroKeyStreamMatchesTheRfcVector) {
    ChaCha20Cipher cipher(Bytes(32, 0), Bytes(12, 0), 0);
    // XOR with zero bytes leaves the key stream itself in the output, so it can be compared
    // directly.
    const Bytes zeros(64, 0);
    Bytes out(64);
    cipher.EncryptBytes(out, zeros, 0, 0, 64);
    EXPECT_EQ(out, Hex("76b8e0ada0f13d90405d6ae55386bd28bdd219b8a08ded1aa836efcc8b770dc7"
                       "da41597c5157488d7724e03fb8d84a376a43b8f41518a11cc387b669b2ee6586"));
}

// The key stream, computed block by block with the class's own block function, as the cipher
// produced it before it took the key stream from OpenSSL: every call starts a fresh block, and
// the counter moves on by the blocks used, except after the very last one.
struct ReferenceCipher {
    std::vector<uint32_t> state;
    // Blocks that may still be used. It takes 64 bits because a counter starting at 0 leaves 2^32
    // of them, one more than 32 bits can hold; a start of 0xfffffffd leaves 3.
    uint64_t blocksLeft;

    ReferenceCipher(const Bytes& key, const Bytes& nonce, uint32_t counter)
        : state(ChaCha20Cipher(key, nonce, counter).State()),
          blocksLeft((uint64_t{1} << 32) - counter) {}

    // Does no checking: the caller must make sure that the blocks suffice, or blocksLeft would run
    // below zero and wrap. A last piece shorter than 64 bytes still uses up a whole block.
    void Encrypt(Bytes& output, const Bytes& input, int outputIndex, int inputIndex, int n) {
        Bytes block(64);
        for (int done = 0; done < n; done += 64) {
            ChaCha20Cipher::ChaCha20BlockFunction(block, state);
            // Word 12 is the block counter. From 0xfffffffd three blocks leave it at 0xfffffffe,
            // 0xffffffff and again 0xffffffff, because the last one finds nothing left and skips
            // the increment.
            if (--blocksLeft > 0) ++state[12];
            for (int i = 0; i < std::min(64, n - done); ++i)
                output[outputIndex + done + i] = input[inputIndex + done + i] ^ block[i];
        }
    }
};

TEST(ChaCha20CipherTest, MatchesTheBlockByBlockKeyStreamOverManyCalls) {
    // The fixed seed lets a failing call be repeated; the trace gives the start value and the
    // message the call number.
    std::mt19937 random(20260703);
    auto bytes = [&](size_t n) {
        Bytes b(n);
        for (auto& x : b) x = static_cast<uint8_t>(random());
        return b;
    };
    // The third start crosses the sign bit after one block, and the last leaves only 0x100 = 256
    // blocks, so that longer runs can use them up and reach the refusal branch.
    for (const uint32_t start : {0u, 1u, 0x7fffffffu, 0xffffff00u}) {
        SCOPED_TRACE(start);
        const Bytes key = bytes(32), nonce = bytes(12);
        ChaCha20Cipher cipher(key, nonce, start);
        ReferenceCipher reference(key, nonce, start);
        for (int call = 0; call < 60; ++call) {
            // Sizes around block edges and some longer runs; offsets anywhere in the buffers.
            const int n = call % 3 == 0 ? static_cast<int>(random() % 2000)
                                        : static_cast<int>(64 * (random() % 4) + random() % 3) - 1;
            // The block edge formula gives -1 to 1, 63 to 65, 127 to 129 and 191 to 193. The -1
            // becomes an empty call here, since a negative count is an error with its own test.
            const int count = std::max(n, 0);
            const int inAt = static_cast<int>(random() % 17), outAt = static_cast<int>(random() % 23);
            const Bytes input = bytes(static_cast<size_t>(inAt + count));
            // Both buffers start with the same fill and are compared whole, so a write in front of
            // outAt shows up as well as a wrong result.
            Bytes ours(static_cast<size_t>(outAt + count), 0xcc), theirs = ours;
            // Rounds up to whole blocks: 64 bytes need 1, 65 need 2 and 0 need none, so an empty
            // call is accepted even with no block left.
            if (static_cast<uint64_t>((count + 63) / 64) > reference.blocksLeft) {
                // Near the end of the counter: refused, nothing written, nothing moved.
                EXPECT_THROW(cipher.EncryptBytes(ours, input, outAt, inAt, count),
                             std::overflow_error);
                ASSERT_EQ(ours, theirs);
                ASSERT_EQ(cipher.State(), reference.state);
                // Neither side has moved, so later and shorter calls may still fit into the blocks
                // that remain.
                continue;
            }
            cipher.EncryptBytes(ours, input, outAt, inAt, count);
            reference.Encrypt(theirs, input, outAt, inAt, count);
            ASSERT_EQ(ours, theirs) << "call " << call << ", " << count << " bytes";
            ASSERT_EQ(cipher.State(), reference.state) << "call " << call;
        }
    }
}

TEST(ChaCha20CipherTest, ReachesTheLastCounterValueExactlyAndThenRefuses) {
    const Bytes nonce(12, 7);
    ChaCha20Cipher cipher(Key(), nonce, 0xfffffffdu);
    ReferenceCipher reference(Key(), nonce, 0xfffffffdu);
    const Bytes input(192, 0x11);
    Bytes ours(192), theirs(192);
    // 130 bytes are 64 + 64 + 2, and the two odd bytes cost all of the third block.
    cipher.EncryptBytes(ours, input, 0, 0, 130);  // the last three blocks
    reference.Encrypt(theirs, input, 0, 0, 130);
    EXPECT_EQ(ours, theirs);
    // The counter reads the same with one block left and with none. It cannot tell the two apart,
    // so the refusal that follows needs the cipher to remember more than this word.
    EXPECT_EQ(cipher.State()[12], 0xffffffffu);
    EXPECT_THROW(cipher.EncryptBytes(ours, input, 0, 0, 1), std::overflow_error);
}

TEST(ChaCha20CipherTest, InPlaceAndOverlappingBuffersGiveTheSameResult) {
    Bytes plain(500);
    // The factor 13 is odd, so the pattern repeats only after 256 bytes. Reading at a wrong offset
    // of 1, 63 or 200 therefore meets different bytes and cannot pass by chance.
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 13 + 1);
    const Bytes nonce(12, 9);
    Bytes expected(500);
    // The expected result comes from two separate buffers. Each call in this test uses a new
    // cipher starting at 3, because 500 bytes move the counter on by 8 blocks.
    ChaCha20Cipher(Key(), nonce, 3).EncryptBytes(expected, plain, 0, 0, 500);
    Bytes inPlace = plain;
    ChaCha20Cipher(Key(), nonce, 3).EncryptBytes(inPlace, inPlace, 0, 0, 500);
    EXPECT_EQ(inPlace, expected);
    // One byte, just under a block, and several blocks; all are below 500, so that input and
    // output always overlap.
    for (const int shift : {1, 63, 200}) {
        SCOPED_TRACE(shift);
        // The input at the front of one array, the output `shift` bytes behind it, and back.
        Bytes ahead(500 + shift);
        std::copy(plain.begin(), plain.end(), ahead.begin());
        // Working front to back would destroy input here before it is read: with a shift of 1, the
        // first output byte lands on the second input byte.
        ChaCha20Cipher(Key(), nonce, 3).EncryptBytes(ahead, ahead, shift, 0, 500);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), ahead.begin() + shift));
        Bytes behind(500 + shift);
        std::copy(plain.begin(), plain.end(), behind.begin() + shift);
        // The opposite case, where working back to front would overwrite input that is still
        // needed.
        ChaCha20Cipher(Key(), nonce, 3).EncryptBytes(behind, behind, 0, shift, 500);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), behind.begin()));
    }
}

TEST(ChaCha20CipherTest, TheQuarterRoundMatchesTheRfcVector) {
    std::vector<uint32_t> x(16, 0);
    x[0] = 0x11111111;
    x[1] = 0x01020304;
    x[2] = 0x9b8d6f43;
    x[3] = 0x01234567;
    // The numbers are positions in the 16-word state, and the four words are changed in place.
    ChaCha20Cipher::QuarterRound(x, 0, 1, 2, 3);
    EXPECT_EQ(x[0], 0xea2a92f4u);
    EXPECT_EQ(x[1], 0xcb1cf8ceu);
    EXPECT_EQ(x[2], 0x4581472eu);
    EXPECT_EQ(x[3], 0x5881c4bbu);
}

TEST(ChaCha20CipherTest, DecryptingWithTheSameSetUpGivesTheInputBack) {
    Bytes plain(300);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 7);
    const Bytes nonce = Hex("0102030405060708090a0b0c");
    // Two ciphers, because encrypting moves the counter: 300 bytes take 5 blocks, so a stands at
    // 10 afterwards and would no longer produce the key stream that b starts at 5.
    ChaCha20Cipher a(Key(), nonce, 5), b(Key(), nonce, 5);
    Bytes sealed(plain.size()), opened(plain.size());
    a.EncryptBytes(sealed, plain, 0, 0, 300);
    b.EncryptBytes(opened, sealed, 0, 0, 300);
    EXPECT_NE(sealed, plain);
    EXPECT_EQ(opened, plain);
}

// Splitting a message over several calls gives the same bytes as one call only if every piece but
// the last is a multiple of 64 bytes. Zero input makes the outputs plain key stream, so the pieces
// can be compared with each other.
TEST(ChaCha20CipherTest, EveryCallStartsOnAFreshBlock) {
    const Bytes zeros(128, 0);
    const Bytes nonce(12, 3);
    Bytes whole(128), halves(128), quarters(64), firstHalf(64);
    ChaCha20Cipher(Key(), nonce, 0).EncryptBytes(whole, zeros, 0, 0, 128);
    {
        ChaCha20Cipher c(Key(), nonce, 0);
        c.EncryptBytes(halves, zeros, 0, 0, 64);
        c.EncryptBytes(halves, zeros, 64, 64, 64);
    }
    EXPECT_EQ(halves, whole);
    {
        ChaCha20Cipher c(Key(), nonce, 0);
        c.EncryptBytes(quarters, zeros, 0, 0, 32);
        c.EncryptBytes(quarters, zeros, 32, 32, 32);
    }
    // The second 32 bytes come from block 2, not from the unused half of block 1.
    EXPECT_TRUE(std::equal(quarters.begin(), quarters.begin() + 32, whole.begin()));
    EXPECT_TRUE(std::equal(quarters.begin() + 32, quarters.end(), whole.begin() + 64));
    EXPECT_FALSE(std::equal(quarters.begin() + 32, quarters.end(), whole.begin() + 32));
}

TEST(ChaCha20CipherTest, ZeroBytesWriteNothingAndKeepTheCounter) {
    ChaCha20Cipher c(Key(), Bytes(12, 0), 9);
    Bytes in(4, 1), out(4, 0xee);
    c.EncryptBytes(out, in, 0, 0, 0);
    EXPECT_EQ(out, Bytes(4, 0xee));
    EXPECT_EQ(c.State()[12], 9u);
    c.EncryptBytes(out, in, 0, 0, 4);
    EXPECT_EQ(c.State()[12], 10u);
}

TEST(ChaCha20CipherTest, TheBlockCounterNeverWrapsIntoTheNonce) {
    // The nonce fills words 13 to 15, read little-endian, so its first four bytes 01 00 00 00 make
    // word 13 equal to 1. A carry out of the counter would turn it into 2.
    const Bytes nonce = Hex("0100000002000000030000ff");
    ChaCha20Cipher c(Key(), nonce, 0xffffffffu);
    const Bytes in(65, 0);
    Bytes out(65, 0xaa);
    // Two blocks are needed and only one is left: refused before a byte is written.
    EXPECT_THROW(c.EncryptBytes(out, in, 0, 0, 65), std::overflow_error);
    EXPECT_EQ(out, Bytes(65, 0xaa));
    // The refused call cost nothing: the one block that was left can still be used.
    c.EncryptBytes(out, in, 0, 0, 64);
    EXPECT_NE(out[0], 0xaa);
    const std::vector<uint32_t> state = c.State();
    EXPECT_EQ(state[12], 0xffffffffu);
    EXPECT_EQ(state[13], 1u) << "the nonce is never changed";
    EXPECT_THROW(c.EncryptBytes(out, in, 0, 0, 1), std::overflow_error);
}

// A bad count measured against the input gives ArgumentOutOfRangeError; a bad offset, or too
// little room in the output, gives IndexError. With 10 bytes, input offset 4 leaves 6, so 7 is
// refused and 6 is accepted. An input offset of 11 is refused even for a count of 0.
TEST(ChaCha20CipherTest, CountsAndOffsetsAreCheckedAgainstWhatFollowsThem) {
    ChaCha20Cipher c(Key(), Bytes(12, 0), 0);
    Bytes in(10, 0), out(10, 0);
    EXPECT_NO_THROW(c.EncryptBytes(out, in, 0, 0, 10));
    EXPECT_THROW(c.EncryptBytes(out, in, 0, 0, 11), ArgumentOutOfRangeError);
    EXPECT_THROW(c.EncryptBytes(out, in, 0, 0, -1), ArgumentOutOfRangeError);
    EXPECT_THROW(c.EncryptBytes(out, in, 0, 4, 7), ArgumentOutOfRangeError);
    EXPECT_THROW(c.EncryptBytes(out, in, 0, 11, 0), IndexError);
    EXPECT_THROW(c.EncryptBytes(out, in, 0, -1, 1), IndexError);
    EXPECT_THROW(c.EncryptBytes(out, in, 4, 0, 7), IndexError);
    EXPECT_THROW(c.EncryptBytes(out, in, -1, 0, 1), IndexError);
    Bytes small(3);
    EXPECT_THROW(c.EncryptBytes(small, in, 0, 0, 4), IndexError);
    EXPECT_NO_THROW(c.EncryptBytes(out, in, 4, 4, 6));
    // The same call is shown to throw above, so this part only looks at the parameter name and
    // text that the error carries.
    try {
        c.EncryptBytes(out, in, 0, 0, 11);
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName(), "numBytes");
        EXPECT_STREQ(e.what(), "The number of bytes to read must be between [0..input.Length]");
    }
}

TEST(ChaCha20CipherTest, DisposeClearsTheStateAndRefusesFurtherUse) {
    ChaCha20Cipher c(Key(), Bytes(12, 0), 0);
    c.Dispose();
    // Disposing twice must do no harm.
    c.Dispose();
    EXPECT_TRUE(c.State().empty());
    Bytes in(1), out(1);
    try {
        c.EncryptBytes(out, in, 0, 0, 1);
        FAIL() << "a disposed cipher encrypted";
    } catch (const ObjectDisposedError& e) {
        EXPECT_EQ(e.objectName(), "state");
        EXPECT_STREQ(e.what(), "The ChaCha state has been disposed");
    }
}

TEST(ChaCha20CipherTest, BadKeysAndNoncesAreRefusedWithTheirMessages) {
    struct Case {
        Bytes key, nonce;
        bool null;
        std::string message;
    };
    // Each case spoils one argument and keeps the other at its right length, so the message can
    // only come from the spoiled one. An empty vector counts as null, not as a length of 0.
    const Case cases[] = {
        {{}, Bytes(12), true, "Key is null"},
        {Bytes(31), Bytes(12), false, "Key length must be 32. Actual: 31"},
        {Key(), {}, true, "Nonce is null"},
        {Key(), Bytes(8), false, "Nonce length must be 12. Actual: 8"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.message);
        try {
            ChaCha20Cipher c(test.key, test.nonce, 0);
            FAIL() << "accepted";
        } catch (const ArgumentNullError& e) {
            EXPECT_TRUE(test.null);
            EXPECT_EQ(e.what(), test.message);
        } catch (const std::invalid_argument& e) {
            EXPECT_FALSE(test.null);
            EXPECT_EQ(e.what(), test.message);
        }
    }
}

TEST(ChaCha20CipherTest, StaticHelpersRefuseBadBuffers) {
    std::vector<uint32_t> fifteen(15), sixteen(16);
    Bytes block(64), shortBlock(63);
    EXPECT_THROW(ChaCha20Cipher::QuarterRound({}, 0, 1, 2, 3), ArgumentNullError);
    EXPECT_THROW(ChaCha20Cipher::QuarterRound(fifteen, 0, 1, 2, 3), std::invalid_argument);
    // Index 16 is the first one past the state.
    EXPECT_THROW(ChaCha20Cipher::QuarterRound(sixteen, 0, 1, 2, 16), IndexError);
    EXPECT_THROW(ChaCha20Cipher::ChaCha20BlockFunction({}, sixteen), ArgumentNullError);
    EXPECT_THROW(ChaCha20Cipher::ChaCha20BlockFunction(block, fifteen), std::invalid_argument);
    EXPECT_THROW(ChaCha20Cipher::ChaCha20BlockFunction(shortBlock, sixteen), std::invalid_argument);
    Bytes four(4);
    EXPECT_THROW(Util::ToBytes(four, 1, -1), ArgumentOutOfRangeError);
    // Four bytes from offset 1 would need a buffer of 5. This is IndexError, while a negative
    // offset gives ArgumentOutOfRangeError.
    EXPECT_THROW(Util::ToBytes(four, 1, 1), IndexError);
    EXPECT_THROW(Util::U8To32Little(four, 1), IndexError);
    Util::ToBytes(four, 0x04030201u, 0);
    EXPECT_EQ(four, (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(Util::U8To32Little(four, 0), 0x04030201u);
    // The count is taken modulo 32, so 33 turns by 1: the top bit comes round to bit 0 and the old
    // bit 0 moves to bit 1, giving 3. A bare C++ shift by 33 would be undefined for 32 bits.
    EXPECT_EQ(Util::Rotate(0x80000001u, 33), 0x00000003u);
}

}  // namespace
}  // namespace stalwyn::TCP
