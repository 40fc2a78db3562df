// The collector sees the native objects behind userdata: a script that makes and drops objects
// owning native memory gets them collected at the pace the native memory grows, not only at the
// pace of their few Lua bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "LuaFixture.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn::test {
namespace {

/// A native object of 16 KiB that counts how many of it live.
struct Blob {
    static inline int live = 0;
    static inline int peak = 0;
    Blob() : bytes(16384) { peak = std::max(peak, ++live); }
    ~Blob() { --live; }
    std::vector<char> bytes;
};

TEST_F(LuaTest, ObjectsMadeAndDroppedEveryFrameAreCollectedAtTheirNativePace) {
    lua::LuaSharedClass<Blob>(L(), "Blob").Constructor<>();
    Run("collectgarbage('collect')");
    Blob::peak = Blob::live = 0;
    // 20 000 frames' worth of one object made and dropped (320 MB if none were collected).
    Run(R"(
        for frame = 1, 20000 do
            local blob = Blob.New()
        end
    )");
    // Without the native charge the collector runs on the boxes' few bytes alone and lets
    // thousands of objects (tens of MB) pile up between collections.
    EXPECT_LT(Blob::peak, 400) << "objects alive at once";
    Run("collectgarbage('collect')");
    EXPECT_EQ(Blob::live, 0);
}

}  // namespace
}  // namespace stalwyn::test
