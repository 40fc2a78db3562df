// The scripts' protocol functions run from Lua chunks: reads give (success, value), writes give
// success, and a nil buffer is a failed call rather than an error.
#include <string>

#include "core/LuaScript.h"
#include "net/RegisterNetLua.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

class ProtocolBufferStaticFunctionsLuaTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Each test gets its own Lua state, so globals such as text, a or left that one test's
        // chunks set cannot be seen by another. Within a test they persist from one Run to the
        // next, which is why P needs to be set only once.
        lua_ = std::make_unique<LuaScript>(&RegisterNetLua);
        lua_->Run("P = ProtocolBufferStaticFunctions");
    }
    void TearDown() override {
        // The script goes first, while the engine fixture it was created under is still up; set-up
        // ran in the opposite order.
        lua_.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<LuaScript> lua_;
};

// The fields add up to 41 bytes: 13 for the first five, 16 for the two 64-bit values, 1 and 2 for
// the compact ones, 4 for "abc", 1 for nil and 4 for inner. That 41 is prepended last and so read
// first. The value -2 goes out as FE FF and reads as 0xFEFF, or -257; nil comes back as an empty
// string. The final read finds the body used up and gives false and 0.
TEST_F(ProtocolBufferStaticFunctionsLuaTest, AScriptBuildsAndParsesABody) {
    lua_->Run(R"(
        local body = ProtocolBuffer.New(8, 10)
        assert(P.WriteByte(body, 255))
        assert(P.WriteInt16(body, -2))
        assert(P.WriteUInt16(body, 258))
        assert(P.WriteInt32(body, -5))
        assert(P.WriteUInt32(body, 1))
        assert(P.WriteInt64(body, math.mininteger))
        assert(P.WriteUInt64(body, 2^53))
        assert(P.WriteCompactInt32(body, -1))
        assert(P.WriteCompactUInt32(body, 300))
        assert(P.WriteProtocolString(body, "abc"))
        assert(P.WriteProtocolString(body, nil))
        local inner = ProtocolBuffer.Create(4, 0)
        assert(P.WriteInt32(inner, 7))
        assert(P.WriteProtocolBuffer(body, inner))
        assert(P.PrependCompactUInt32(body, body.Length))

        local results = {}
        local function take(...) results[#results + 1] = {...} end
        take(P.ReadCompactUInt32(body))
        take(P.ReadByte(body))
        take(P.ReadInt16(body))
        take(P.ReadUInt16(body))
        take(P.ReadInt32(body))
        take(P.ReadUInt32(body))
        take(P.ReadInt64(body))
        take(P.ReadUInt64(body))
        take(P.ReadCompactInt32(body))
        take(P.ReadCompactUInt32(body))
        take(P.ReadProtocolString(body))
        take(P.ReadProtocolString(body))
        local ok, cut = P.ReadProtocolBuffer(body, 4)
        take(ok, cut.Length, cut.ReadIndex, select(2, P.ReadInt32(cut)))
        take(P.ReadInt32(body))
        parsed = results
    )");
    // This chunk can see the results only because the first one left them in the global parsed;
    // its locals ended with it. It joins them into one string, so a single comparison covers both
    // the values and their order.
    lua_->Run(R"(
        local lines = {}
        for _, r in ipairs(parsed) do
            local parts = {}
            for i = 1, #r do parts[i] = tostring(r[i]) end
            lines[#lines + 1] = table.concat(parts, " ")
        end
        text = table.concat(lines, "|")
    )");
    // Values written with the 16-bit and unsigned 32-bit writes read back byte-swapped.
    EXPECT_EQ(lua_->Global<std::string>("text"),
              "true 41|true 255|true -257|true 513|true -5|true 16777216|"
              "true -9223372036854775808|true 9007199254740992|true -1|true 300|true abc|true |"
              "true 4 10 7|false 0");
}

TEST_F(ProtocolBufferStaticFunctionsLuaTest, FailuresGiveFalseAndTheFailureValue) {
    // Lua's numeric escapes are decimal. In malformed, the fifth byte 16 would add 16 << 28, which
    // is 2^32 and does not fit 32 bits; in huge, 8 << 28 is 2^31, a well-formed number but far
    // more than the bytes present.
    lua_->Run(R"(
        local short = ProtocolBuffer.Create(4, 0)
        short:WriteBytes("\1\2\3")
        a, av = P.ReadInt32(short)
        left = short.Length
        b, bv = P.ReadInt32(nil)
        c, cv = P.ReadProtocolString(nil)
        local octets = ProtocolBuffer.Create(4, 0)
        octets:WriteBytes("\5abc")
        d, dv = P.ReadProtocolOctets(octets)
        octetsLeft = octets.Length
        e = P.WriteInt32(nil, 1)
        local malformed = ProtocolBuffer.Create(5, 0)
        malformed:WriteBytes("\128\128\128\128\16")
        f, fv = P.ReadCompactUInt32(malformed)
        g, gv = P.ReadProtocolBuffer(short, -1)
        -- Five bytes from a server announcing a string of 2^31 bytes.
        local huge = ProtocolBuffer.Create(5, 0)
        huge:WriteBytes("\128\128\128\128\8")
        h, hv = P.ReadProtocolString(huge)
        hugeLeft = huge.Length
    )");
    EXPECT_FALSE(lua_->Global<bool>("a"));
    EXPECT_EQ(lua_->Global<int>("av"), 0);
    EXPECT_EQ(lua_->Global<int>("left"), 3);
    EXPECT_FALSE(lua_->Global<bool>("b"));
    EXPECT_EQ(lua_->Global<int>("bv"), 0);
    EXPECT_FALSE(lua_->Global<bool>("c"));
    EXPECT_EQ(lua_->Global<std::string>("cv"), "");
    EXPECT_FALSE(lua_->Global<bool>("d"));
    // Octets differ from the other failed reads: the length byte 5 is used up and only "abc"
    // stays, whereas the failed string read further down leaves all of its five bytes.
    EXPECT_EQ(lua_->Global<int>("octetsLeft"), 3);
    // The comparison with nil is made in Lua and fetched as booleans, so that nil is told apart
    // from an empty or zero value.
    lua_->Run("dnil, gnil = dv == nil, gv == nil");
    EXPECT_TRUE(lua_->Global<bool>("dnil"));
    EXPECT_FALSE(lua_->Global<bool>("e"));
    EXPECT_FALSE(lua_->Global<bool>("f"));
    EXPECT_EQ(lua_->Global<int>("fv"), 0);
    EXPECT_FALSE(lua_->Global<bool>("g"));
    EXPECT_TRUE(lua_->Global<bool>("gnil"));
    EXPECT_FALSE(lua_->Global<bool>("h"));
    EXPECT_EQ(lua_->Global<std::string>("hv"), "");
    EXPECT_EQ(lua_->Global<int>("hugeLeft"), 5);
}

// Wrong types and values out of range raise, unlike a nil buffer or a short body, which return
// false. The same empty buffer also raises when its own ReadInt32 method is called instead of the
// function in P, and a nil source raises where a nil target would not.
TEST_F(ProtocolBufferStaticFunctionsLuaTest, BadCallsAreScriptErrorsNamingTheFunction) {
    struct Case {
        const char* call;
        const char* message;
    } cases[] = {
        {"P.ReadInt32('buffer')",
         "bad argument #1 to 'ProtocolBufferStaticFunctions.ReadInt32' (ProtocolBuffer expected, "
         "got string)"},
        {"P.WriteInt32(ProtocolBuffer.Create(4, 0), 'one')",
         "bad argument #2 to 'ProtocolBufferStaticFunctions.WriteInt32' (number expected, got "
         "string)"},
        {"P.WriteByte(ProtocolBuffer.Create(4, 0), 256)",
         "bad argument #2 to 'ProtocolBufferStaticFunctions.WriteByte' (number has no integer "
         "representation)"},
        {"P.WriteProtocolBuffer(ProtocolBuffer.Create(4, 0), nil)",
         "ProtocolBufferStaticFunctions.WriteProtocolBuffer: "},
        {"ProtocolBuffer.Create(4, 0):ReadInt32()", "StalwynByteBuffer.ReadInt32: "},
        {"ProtocolBuffer.Create(4, 0).ReadProtocolString()",
         "bad self to 'ProtocolBuffer.ReadProtocolString' (ProtocolBuffer expected, got no "
         "value)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // A substring search leaves room for text around the message, and the two entries ending
        // in ": " fix only the function name and not the reason after it.
        EXPECT_NE(lua_->Error(c.call).find(c.message), std::string::npos);
    }
}

}  // namespace
}  // namespace stalwyn::test
