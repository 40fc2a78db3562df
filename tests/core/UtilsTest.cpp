// Colour parsing, address text, vector helpers, bit operations and platform answers.
#include "core/runtime/Utils.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <stdexcept>

#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/device/SystemInfo.h"
#include "support/EngineFixture.h"

using namespace stalwyn;

namespace {

// The text after the first character is read as one hexadecimal number, with red in bits 16 to 23,
// green in 8 to 15 and blue in 0 to 7. "#FFF" is therefore 0x000FFF: red 0, green 15, blue 255.
// Alpha is 1 in each case, even when the text has eight digits, and an empty text gives opaque
// black.
TEST(Utils, GetColorReadsHexAfterTheFirstCharacter) {
    struct Case {
        const char* text;
        Color color;
    };
    const Case cases[] = {
        {"#FF8000", {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"#ffffff", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"", {0.0f, 0.0f, 0.0f, 1.0f}},
        {"#FFF", {0.0f, 15.0f / 255.0f, 1.0f, 1.0f}},  // a number, not CSS shorthand
        {"#80FF0000", {1.0f, 0.0f, 0.0f, 1.0f}},       // bits above 23 are not read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Color got = Utils::GetColor(c.text);
        EXPECT_FLOAT_EQ(got.r, c.color.r);
        EXPECT_FLOAT_EQ(got.g, c.color.g);
        EXPECT_FLOAT_EQ(got.b, c.color.b);
        EXPECT_FLOAT_EQ(got.a, c.color.a);
    }
    // No digits at all, a letter outside hexadecimal, a space inside the number, and nine digits,
    // which do not fit in 32 bits.
    for (const char* bad : {"#", "#GG0000", "#12 456", "#123456789"})
        EXPECT_THROW(Utils::GetColor(bad), std::invalid_argument) << bad;
}

TEST(Utils, ResolveHostNameToIPWritesEachFamilyInFull) {
    int family = 0;
    // Numeric addresses need no name server, so the test runs without a network.
    EXPECT_EQ(Utils::ResolveHostNameToIP("10.0.0.7", family), "10.0.0.7");
    EXPECT_EQ(family, AF_INET);
    // IPv6 comes back with its "::" filled in: eight groups of four digits each.
    EXPECT_EQ(Utils::ResolveHostNameToIP("::1", family), "0000:0000:0000:0000:0000:0000:0000:0001");
    EXPECT_EQ(family, AF_INET6);
    EXPECT_EQ(Utils::ResolveHostNameToIP("2001:db8::ff00:42:8329", family),
              "2001:0db8:0000:0000:0000:ff00:0042:8329");
    // Cleared first, so the -1 below must have been written by this call.
    family = 0;
    EXPECT_EQ(Utils::ResolveHostNameToIP("", family), "");
    EXPECT_EQ(family, -1);
}

TEST(Utils, DirectionAndNearPoint) {
    // Points from the second point to the first, scaled to length 1: (3, 4) has length 5, giving
    // 0.6 and 0.8.
    const Vector3 dir = Utils::GetDir(3, 4, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(dir.x, 0.6f);
    EXPECT_FLOAT_EQ(dir.y, 0.8f);
    EXPECT_FLOAT_EQ(dir.z, 0.0f);
    // Points about a millionth apart are too close to give a direction; the answer is zero and not
    // a division by almost nothing.
    EXPECT_EQ(Utils::GetDir(1, 1, 1, 1, 1, 1.000001f), Vector3(0.0f));
    // Starts at the second point and goes 3 towards the first: 2 + 3 = 5.
    const Vector3 near = Utils::GetTargetNearPos(10, 0, 0, 2, 0, 0, 3);
    EXPECT_FLOAT_EQ(near.x, 5.0f);
    // With both points the same there is no direction to go in, so the point itself comes back
    // despite the distance of 5.
    EXPECT_EQ(Utils::GetTargetNearPos(1, 2, 3, 1, 2, 3, 5), Vector3(1, 2, 3));
}

TEST(Utils, BitOperations) {
    EXPECT_EQ(Utils::GetResultAsBitAND(0b1100, 0b1010), 0b1000);
    EXPECT_EQ(Utils::GetResultAsBitOr(0b1100, 0b1010), 0b1110);
    // -1 has all its bits set, so the mask comes through whole.
    EXPECT_EQ(Utils::GetResultAsBitAND(-1, 0x7f), 0x7f);
}

// Objects, platform and clock are engine state, so these tests need the fixture that the plain
// ones above do without.
class UtilsTest : public test::EngineTest {};

TEST_F(UtilsTest, IsNullTreatsDestroyedObjectsAsNothing) {
    auto node = engine::Node::Create("n");
    EXPECT_FALSE(Utils::IsNull(node));
    EXPECT_TRUE(Utils::IsNull(std::shared_ptr<engine::Node>()));
    EXPECT_TRUE(Utils::IsNull(static_cast<const engine::Object*>(nullptr)));
    engine::Object::DestroyImmediate(node);
    // The shared pointer still holds the object; it is the destroyed state that makes it count as
    // null.
    EXPECT_TRUE(Utils::IsNull(node));
}

TEST_F(UtilsTest, PlatformAnswersFollowTheEngine) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_TRUE(Utils::IsAndroid());
    EXPECT_FALSE(Utils::IsIOS());
    EXPECT_FALSE(Utils::IsEditor());
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    EXPECT_TRUE(Utils::IsEditor());
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_TRUE(Utils::IsIOS());

    engine::SystemInfo::Set([](engine::SystemInfoValues& v) { v.deviceModel = "Test Phone 9"; });
    EXPECT_EQ(Utils::GetDeviceModel(), "Test Phone 9");

    // Three steps of 0.5 make 1.5 exactly, because the value follows the stepped engine clock and
    // not the real one.
    Step(3, 0.5f);
    EXPECT_FLOAT_EQ(Utils::GetRealtimeSinceStartup(), 1.5f);
}

TEST_F(UtilsTest, FreeDiskSpaceWithoutTheAndroidSideIsMinusTwo) {
    engine::Console::SetEchoToStderr(false);
    // The callback below holds a reference to this local, so it must not be called once the test
    // body has ended.
    int errors = 0;
    engine::Console::Subscribe([&](const std::string&, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) ++errors;
    });
    EXPECT_EQ(Utils::GetFreeDiskSpace(), -2);
    // The failure is logged exactly once besides being returned as -2.
    EXPECT_EQ(errors, 1);
    engine::Console::Reset();
}

}  // namespace
