/*
 * Pins the cipher to published vectors and then to the rules its callers depend on: how the block
 * counter moves, which arguments are refused and with what error, and what Dispose leaves behind.
 * A cipher object carries a 16-word state whose word 12 is the block counter, so the result of
 * EncryptBytes depends on the calls made before it. Tests that compare two runs therefore build a
 * new object for each run. The static helpers are exercised directly, without an object.
 */
#include "net/ChaCha20Cipher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/CipherErrors.h"
#include "net/Util.h"

namespace stalwyn::TCP {
namespace {

using Bytes = std::vector<uint8_t>;

// Turns pairs of hex digits into bytes. At a space, the decrement and the loop's step of two add
// up to one, so pairs stay aligned after it; an odd digit at the end is ignored.
Bytes Hex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        if (hex[i] == ' ') {
            --i;
            continue;
        }
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// The 32 key bytes count up from 0 to 31, as in the RFC's examples.
Bytes Key() {
    Bytes key(32);
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i);
    return key;
}

// RFC 7539, section 2.3.2.
TEST(ChaCha20CipherTest, BlockFunctionMatchesTheRfcVector) {
    const Bytes nonce = Hex("000000090000004a00000000");
    ChaCha20Cipher cipher(Key(), nonce, 1);
    // Taken before the block function runs, so the comparison at the end can show that the
    // function worked on a copy of its input.
    const std::vector<uint32_t> state = cipher.State();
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
    // The text is 114 bytes, one full block and 50 bytes of a second, so this covers both the
    // counter step from 1 to 2 and a partly used block.
    cipher.EncryptBytes(out, plain, 0, 0, static_cast<int>(plain.size()));
    EXPECT_EQ(out, Hex("6e2e359a2568f98041ba0728dd0d6981e97e7aec1d4360c20a27afccfd9fae0b"
                       "f91b65c5524733ab8f593dabcd62b3571639d624e65152ab8f530c359f0861d8"
                       "07ca0dbf500d6a6156a38e088a22b65e52bc514d16ccf806818ce91ab7793736"
                       "5af90bbf74a35be6b40b8eedf2785e42874d"));
}

// The four indices choose which words of the state are mixed, and the result is written back in
// place.
TEST(ChaCha20CipherTest, TheQuarterRoundMatchesTheRfcVector) {
    std::vector<uint32_t> x(16, 0);
    x[0] = 0x11111111;
    x[1] = 0x01020304;
    x[2] = 0x9b8d6f43;
    x[3] = 0x01234567;
    ChaCha20Cipher::QuarterRound(x, 0, 1, 2, 3);
    EXPECT_EQ(x[0], 0xea2a92f4u);
    EXPECT_EQ(x[1], 0xcb1cf8ceu);
    EXPECT_EQ(x[2], 0x4581472eu);
    EXPECT_EQ(x[3], 0x5881c4bbu);
}

// Encryption XORs with a keystream, so applying it again undoes it. A second object is needed
// because the first has moved on: 300 bytes take five blocks, leaving its counter at 10 instead of
// 5. The length also ends inside a block.
TEST(ChaCha20CipherTest, DecryptingWithTheSameSetUpGivesTheInputBack) {
    Bytes plain(300);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 7);
    const Bytes nonce = Hex("0102030405060708090a0b0c");
    ChaCha20Cipher a(Key(), nonce, 5), b(Key(), nonce, 5);
    Bytes sealed(plain.size()), opened(plain.size());
    a.EncryptBytes(sealed, plain, 0, 0, 300);
    b.EncryptBytes(opened, sealed, 0, 0, 300);
    EXPECT_NE(sealed, plain);
    EXPECT_EQ(opened, plain);
}

// Zero input makes the output the keystream itself. Calls that end on a block boundary join up
// with one long call, but the unused rest of a partial block is dropped. Both ends of a connection
// must therefore split their data in the same way.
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

// An empty call uses no block, while 4 bytes use up a whole one and move the counter from 9 to 10.
TEST(ChaCha20CipherTest, ZeroBytesWriteNothingAndKeepTheCounter) {
    ChaCha20Cipher c(Key(), Bytes(12, 0), 9);
    Bytes in(4, 1), out(4, 0xee);
    c.EncryptBytes(out, in, 0, 0, 0);
    EXPECT_EQ(out, Bytes(4, 0xee));
    EXPECT_EQ(c.State()[12], 9u);
    c.EncryptBytes(out, in, 0, 0, 4);
    EXPECT_EQ(c.State()[12], 10u);
}

// The counter starts on its last value, which leaves one block. The refused 65-byte call uses
// nothing up, so 64 bytes still work afterwards.
TEST(ChaCha20CipherTest, TheBlockCounterNeverWrapsIntoTheNonce) {
    const Bytes nonce = Hex("0100000002000000030000ff");
    ChaCha20Cipher c(Key(), nonce, 0xffffffffu);
    const Bytes in(65, 0);
    Bytes out(65, 0xaa);
    // Two blocks are needed and only one is left: refused before a byte is written.
    EXPECT_THROW(c.EncryptBytes(out, in, 0, 0, 65), std::overflow_error);
    EXPECT_EQ(out, Bytes(65, 0xaa));
    c.EncryptBytes(out, in, 0, 0, 64);
    EXPECT_NE(out[0], 0xaa);
    const std::vector<uint32_t> state = c.State();
    // The counter stays on its last value instead of wrapping to 0, which would repeat keystream.
    // The next call, even for one byte, is refused.
    EXPECT_EQ(state[12], 0xffffffffu);
    // Word 13 holds the first four nonce bytes, 01 00 00 00, read as little-endian.
    EXPECT_EQ(state[13], 1u) << "the nonce is never changed";
    EXPECT_THROW(c.EncryptBytes(out, in, 0, 0, 1), std::overflow_error);
}

// The arguments after the buffers are output offset, input offset and count. A count that is
// negative or exceeds the remaining input is a range error; a bad offset or too little output room
// is an index error.
TEST(ChaCha20CipherTest, CountsAndOffsetsAreCheckedAgainstWhatFollowsThem) {
    ChaCha20Cipher c(Key(), Bytes(12, 0), 0);
    Bytes in(10, 0), out(10, 0);
    EXPECT_NO_THROW(c.EncryptBytes(out, in, 0, 0, 10));
    EXPECT_THROW(c.EncryptBytes(out, in, 0, 0, 11), ArgumentOutOfRangeError);
    EXPECT_THROW(c.EncryptBytes(out, in, 0, 0, -1), ArgumentOutOfRangeError);
    // Offset 4 leaves 6 of the 10 input bytes, so 7 is too many.
    EXPECT_THROW(c.EncryptBytes(out, in, 0, 4, 7), ArgumentOutOfRangeError);
    // An offset past the end is refused even when no bytes are asked for.
    EXPECT_THROW(c.EncryptBytes(out, in, 0, 11, 0), IndexError);
    EXPECT_THROW(c.EncryptBytes(out, in, 0, -1, 1), IndexError);
    EXPECT_THROW(c.EncryptBytes(out, in, 4, 0, 7), IndexError);
    EXPECT_THROW(c.EncryptBytes(out, in, -1, 0, 1), IndexError);
    Bytes small(3);
    EXPECT_THROW(c.EncryptBytes(small, in, 0, 0, 4), IndexError);
    // An exact fit on both sides, 4 + 6 = 10, is allowed.
    EXPECT_NO_THROW(c.EncryptBytes(out, in, 4, 4, 6));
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
    // A second Dispose must do nothing and not throw.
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

// An empty vector stands for null and gives the null error; a wrong length gives
// std::invalid_argument with the actual length in the text. The null handler comes first so that
// the two kinds stay apart.
TEST(ChaCha20CipherTest, BadKeysAndNoncesAreRefusedWithTheirMessages) {
    struct Case {
        Bytes key, nonce;
        bool null;
        std::string message;
    };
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
    // Valid indices run from 0 to 15, so 16 is the first one refused.
    EXPECT_THROW(ChaCha20Cipher::QuarterRound(sixteen, 0, 1, 2, 16), IndexError);
    EXPECT_THROW(ChaCha20Cipher::ChaCha20BlockFunction({}, sixteen), ArgumentNullError);
    EXPECT_THROW(ChaCha20Cipher::ChaCha20BlockFunction(block, fifteen), std::invalid_argument);
    EXPECT_THROW(ChaCha20Cipher::ChaCha20BlockFunction(shortBlock, sixteen), std::invalid_argument);
    Bytes four(4);
    EXPECT_THROW(Util::ToBytes(four, 1, -1), ArgumentOutOfRangeError);
    // Four bytes are written, and offset 1 leaves room for three.
    EXPECT_THROW(Util::ToBytes(four, 1, 1), IndexError);
    EXPECT_THROW(Util::U8To32Little(four, 1), IndexError);
    Util::ToBytes(four, 0x04030201u, 0);
    EXPECT_EQ(four, (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(Util::U8To32Little(four, 0), 0x04030201u);
    // The rotation count is taken modulo 32: 33 acts as 1, and the top bit comes round to bit 0,
    // giving 2 + 1 = 3.
    EXPECT_EQ(Util::Rotate(0x80000001u, 33), 0x00000003u);
}

}  // namespace
}  // namespace stalwyn::TCP
