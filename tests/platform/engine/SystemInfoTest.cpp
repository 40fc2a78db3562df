// System information: machine defaults, values a test sets, and the name texts of the enums.
#include "platform/device/SystemInfo.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

using namespace stalwyn::engine;

namespace {

// Checks a process-wide set of machine facts that is read through static getters and changed
// through Set. Set gives a callback the values to edit and makes the result visible only if the
// callback returns normally, so readers see either the old values or the new ones. RestoreDefaults
// goes back to what the machine reports, and the fixture calls it around each test because the
// values are shared.
class SystemInfoTest : public ::testing::Test {
protected:
    void SetUp() override { SystemInfo::RestoreDefaults(); }
    void TearDown() override { SystemInfo::RestoreDefaults(); }
};

TEST_F(SystemInfoTest, HeadlessDefaultsDescribeThisMachineWithoutGraphics) {
    EXPECT_GE(SystemInfo::processorCount(), 1);
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    EXPECT_FALSE(SystemInfo::operatingSystem().empty());
    EXPECT_FALSE(SystemInfo::processorType().empty());
    EXPECT_FALSE(SystemInfo::deviceModel().empty());
    EXPECT_FALSE(SystemInfo::deviceName().empty());
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), SystemInfo::kUnsupportedIdentifier);
    EXPECT_EQ(SystemInfo::deviceType(), DeviceType::Desktop);
    EXPECT_EQ(SystemInfo::graphicsDeviceType(), GraphicsDeviceType::Null);
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 0);
    // A level below zero cannot be a real charge, so it goes with the Unknown status and must not
    // be shown as a percentage.
    EXPECT_FLOAT_EQ(SystemInfo::batteryLevel(), -1.0f);
    EXPECT_EQ(SystemInfo::batteryStatus(), BatteryStatus::Unknown);
}

TEST_F(SystemInfoTest, AChangeTouchesOnlyWhatItSetsAndResetBringsTheMachineBack) {
    // Plain auto makes a copy, so this snapshot stays as it was when Set changes the shared
    // values.
    const auto machine = SystemInfo::values();
    SystemInfo::Set([](SystemInfoValues& v) {
        v.deviceModel = "Pixel 9";
        v.systemMemorySize = 8192;
    });
    // The callback starts from the current values, so the fields it does not assign keep theirs.
    EXPECT_EQ(SystemInfo::operatingSystem(), machine.operatingSystem);
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), machine.deviceUniqueIdentifier);
    EXPECT_EQ(SystemInfo::graphicsDeviceType(), machine.graphicsDeviceType);

    SystemInfo::RestoreDefaults();
    EXPECT_EQ(SystemInfo::deviceModel(), machine.deviceModel);
    EXPECT_EQ(SystemInfo::systemMemorySize(), machine.systemMemorySize);
}

TEST_F(SystemInfoTest, ChangeThatThrowsLeavesTheValuesAsTheyWere) {
    const auto before = SystemInfo::deviceModel();
    EXPECT_THROW(SystemInfo::Set([](SystemInfoValues& v) {
                     // The field is written before the throw, so this text would show up below if
                     // the callback edited the live values in place.
                     v.deviceModel = "half-way";
                     throw std::runtime_error("stop");
                 }),
                 std::runtime_error);
    EXPECT_EQ(SystemInfo::deviceModel(), before);
}

TEST_F(SystemInfoTest, ChangeMayReadOtherValues) {
    // The callback calls a getter while Set is still running. If Set held a non-recursive lock
    // that the getter also takes, this would deadlock.
    SystemInfo::Set(
        [](SystemInfoValues& v) { v.deviceName = SystemInfo::deviceModel() + " (test)"; });
    EXPECT_EQ(SystemInfo::deviceName(), SystemInfo::deviceModel() + " (test)");
}

TEST_F(SystemInfoTest, ReadsWhileAnotherThreadSetsSeeWholeValues) {
    const std::string machine = SystemInfo::deviceModel();
    std::thread writer([] {
        for (int i = 0; i < 2000; ++i)
            SystemInfo::Set(
                [i](SystemInfoValues& v) { v.deviceModel = "model " + std::to_string(i); });
    });
    for (int i = 0; i < 2000; ++i) {
        const std::string seen = SystemInfo::deviceModel();
        // A search from the end that starts at index 0 can match only there, so rfind works as a
        // prefix test: the text is the machine's own or one from the writer.
        ASSERT_TRUE(seen == machine || seen.rfind("model ", 0) == 0) << seen;
    }
    writer.join();
    // After the join no write is under way, and the last pass, i = 1999, decides the text.
    EXPECT_EQ(SystemInfo::deviceModel(), "model 1999");
}

TEST_F(SystemInfoTest, NameTexts) {
    EXPECT_STREQ(DeviceTypeName(DeviceType::Handheld), "Handheld");
    EXPECT_STREQ(DeviceTypeName(DeviceType::Desktop), "Desktop");
    EXPECT_STREQ(GraphicsDeviceTypeName(GraphicsDeviceType::Vulkan), "Vulkan");
    EXPECT_STREQ(GraphicsDeviceTypeName(GraphicsDeviceType::Null), "Null");
    EXPECT_STREQ(NPOTSupportName(NPOTSupport::Full), "Full");
    EXPECT_STREQ(NPOTSupportName(NPOTSupport::Restricted), "Restricted");

    // The value is a set of bits, named from the lowest up and joined by a comma and a space. So 1
    // | 2 = 3 gives two names, 31 = 1 + 2 + 4 + 8 + 16 gives all five, and 16 alone gives just the
    // last. Zero has a name of its own, not an empty text.
    const std::vector<std::pair<int, const char*>> copy = {
        {0, "None"},
        {1, "Basic"},
        {1 | 2, "Basic, Copy3D"},
        {31, "Basic, Copy3D, DifferentTypes, TextureToRT, RTToTexture"},
        {16, "RTToTexture"},
    };
    for (const auto& [bits, name] : copy)
        EXPECT_EQ(CopyTextureSupportName(static_cast<CopyTextureSupport>(bits)), name) << bits;
}

}  // namespace
