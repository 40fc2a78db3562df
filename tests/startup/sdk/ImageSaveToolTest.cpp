// Saving pictures to the gallery: the cut-out on a synthetic atlas, the file names, the path
// choice by API level and permission answer, and the media-store sequence with its failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/device/Application.h"
#include "platform/engine/Texture2D.h"
#include "platform/ui/package/NTexture.h"
#include "startup/sdk/SdkTestSupport.h"
#include "startup/sdk/gallery/ImageCutout.h"
#include "startup/sdk/gallery/ImageSaveTool.h"

namespace stalwyn::test {
namespace {

namespace fs = std::filesystem;
using android::ContentValues;
using android::PermissionResult;
using Fault = android::RecordingAndroidBridge::MediaFault;

/// An atlas whose texel (x, y) holds (x, y, 7, 255).
std::shared_ptr<engine::Texture2D> Atlas(int w, int h) {
    // The coordinates are stored in one byte each, so a texel names its own position only while
    // both sides are at most 256. The tests stay at 64 or less.
    auto atlas = std::make_shared<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows follow each other at four bytes a texel: in a 64-wide atlas, (16, 8) starts at
            // byte (8 * 64 + 16) * 4 = 2112.
            uint8_t* p = atlas->pixels().data() + (static_cast<size_t>(y) * w + x) * 4;
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 7;
            p[3] = 255;
        }
    return atlas;
}

// Uses the same layout as Atlas() and checks no bounds, so x and y must lie inside the texture.
const uint8_t* Pixel(const engine::Texture2D& t, int x, int y) {
    return t.pixels().data() + (static_cast<size_t>(y) * t.width() + x) * 4;
}

// A half goes to the even neighbour, so 20.5 gives 20 but 21.5 gives 22. The result never drops
// below 1: 0.2 would round to 0, and a negative side is raised as well.
TEST(ImageCutoutTest, SidesRoundHalvesToEven) {
    EXPECT_EQ(CutoutSide(100.5f), 100);
    EXPECT_EQ(CutoutSide(20.5f), 20);
    EXPECT_EQ(CutoutSide(21.5f), 22);
    EXPECT_EQ(CutoutSide(0.2f), 1);
    EXPECT_EQ(CutoutSide(-3.0f), 1);
}

TEST(ImageCutoutTest, TexelCentresComeOutExactAndTheRegionIsCut) {
    const auto atlas = Atlas(64, 32);
    // The image is the 8 x 4 region at (16, 8) of the atlas.
    CutoutSource source;
    source.naturalWidth = 8;
    source.naturalHeight = 4;
    source.drawRect = {0, 0, 8, 4};
    const float u0 = 16.0f / 64, u1 = 24.0f / 64, v0 = 8.0f / 32, v1 = 12.0f / 32;
    // The corners run top-left, bottom-left, bottom-right, top-right. With them in this order,
    // output pixel (0, 0) has its centre at 16.5 / 64 and 8.5 / 32, exactly the centre of texel
    // (16, 8), so no neighbour is mixed in and the comparison can be exact.
    source.uv = {Vector2{u0, v0}, Vector2{u0, v1}, Vector2{u1, v1}, Vector2{u1, v0}};
    const auto out = RebuildTextureFromAtlas(*atlas, source);
    ASSERT_EQ(out->width(), 8);
    ASSERT_EQ(out->height(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint8_t* p = Pixel(*out, x, y);
            EXPECT_EQ(p[0], 16 + x);
            EXPECT_EQ(p[1], 8 + y);
            EXPECT_EQ(p[3], 255);
        }
    // Between two texel centres the sample is their mean.
    const auto mid = SampleBilinear(*atlas, Vector2{17.0f / 64, 8.5f / 32});
    EXPECT_FLOAT_EQ(mid[0], 16.5f);
}

TEST(ImageCutoutTest, PixelsOutsideTheDrawRectStayTransparentAndRotatedCornersTurn) {
    const auto atlas = Atlas(16, 16);
    CutoutSource source;
    source.naturalWidth = 4;
    source.naturalHeight = 4;
    source.drawRect = {1, 1, 2, 2};  // the middle 2 x 2 only
    // A quarter of the 16-texel atlas is a 4 x 4 region starting at its origin.
    source.uv = {Vector2{0, 0}, Vector2{0, 0.25f}, Vector2{0.25f, 0.25f}, Vector2{0.25f, 0}};
    const auto out = RebuildTextureFromAtlas(*atlas, source);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            EXPECT_EQ(Pixel(*out, x, y)[3], inside ? 255 : 0) << x << "," << y;
        }

    // Corners shifted by one: the output is the region turned a quarter.
    CutoutSource turned = source;
    turned.drawRect = {0, 0, 4, 4};
    // The output's top-left corner now gets the region's top-right one, u = 0.25. The first
    // pixel's centre lies half a texel inside, at 4 - 0.5 = 3.5, which is the centre of texel 3.
    turned.uv = {source.uv[3], source.uv[0], source.uv[1], source.uv[2]};
    const auto t = RebuildTextureFromAtlas(*atlas, turned);
    // Top-left of the output samples the region's top-right texel (3, 0).
    EXPECT_EQ(Pixel(*t, 0, 0)[0], 3);
    EXPECT_EQ(Pixel(*t, 0, 0)[1], 0);
}

class ImageSaveToolTest : public SdkTest {
protected:
    // Starts below the encoding, with ready bytes and a fixed file name, so the tests can compare
    // names and paths exactly. Clearing first makes the count in Result() belong to this save
    // alone.
    void Save(std::vector<uint8_t> bytes = {1, 2, 3}) {
        results_.clear();
        ImageSaveTool::SaveBytesToAndroidGallery(bytes, "poster_20260101_000000.png",
                                                 [this](const std::string& r) { results_.push_back(r); });
    }
    // Gives the text only when the callback ran exactly once. A missing or repeated report turns
    // into "<0 results>" or "<2 results>", which matches no expected message, so every comparison
    // also checks the count.
    std::string Result() const { return results_.size() == 1 ? results_[0] : "<" + std::to_string(results_.size()) + " results>"; }
    std::vector<std::string> results_;
};

TEST_F(ImageSaveToolTest, FileNamesAreSanitisedAndStamped) {
    // The separators, the wildcards and the control character 0x01 each become one underscore. The
    // hex escape ends before the k, as k is no hex digit.
    EXPECT_EQ(ImageSaveTool::SanitizeFileName("a/b\\c:d*e?f\"g<h>i|j\x01k"), "a_b_c_d_e_f_g_h_i_j_k");
    // The stamp comes from the clock, so only its shape is compared: eight digits, then six. An
    // empty name falls back to story_poster.
    EXPECT_TRUE(std::regex_match(ImageSaveTool::BuildFileName("pic/1"), std::regex(R"(pic_1_\d{8}_\d{6}\.png)")));
    EXPECT_TRUE(std::regex_match(ImageSaveTool::BuildFileName(""), std::regex(R"(story_poster_\d{8}_\d{6}\.png)")));
}

TEST_F(ImageSaveToolTest, TheMediaStoreSequenceOnAndroidTenAndLater) {
    // At level 29 the save goes through the media store and must not ask for a permission.
    bridge_->intFields["android.os.Build$VERSION.SDK_INT"] = 29;
    Save({9, 8, 7});
    EXPECT_EQ(Result(), "已保存到相册");
    // The order matters as much as the calls: the row is updated only after its bytes are written
    // and flushed, and is_pending ends at 0, so the picture is not published half written.
    EXPECT_EQ(bridge_->mediaLog, (std::vector<std::string>{"insert", "open", "write", "flush", "update"}));
    ASSERT_EQ(bridge_->rows.size(), 1u);
    const auto& row = bridge_->rows.begin()->second;
    EXPECT_EQ(row.bytes, (std::vector<uint8_t>{9, 8, 7}));
    EXPECT_EQ(std::get<std::string>(row.values.at("relative_path")), "Pictures/Quellmar");
    EXPECT_EQ(std::get<std::string>(row.values.at("mime_type")), "image/png");
    EXPECT_EQ(std::get<std::string>(row.values.at("_display_name")), "poster_20260101_000000.png");
    EXPECT_EQ(std::get<int32_t>(row.values.at("is_pending")), 0);
    EXPECT_TRUE(bridge_->permissionRequests.empty());
}

TEST_F(ImageSaveToolTest, MediaStoreFailuresLeaveNoPendingRow) {
    bridge_->intFields["android.os.Build$VERSION.SDK_INT"] = 33;
    // The first two faults strike before a row exists, so there is nothing to delete. The other
    // three strike after the insert, and the row has to be deleted again.
    const struct {
        Fault fault;
        const char* result;
        bool deleteTried;
    } cases[] = {
        {Fault::InsertRefused, "保存失败：无法创建相册文件", false},
        {Fault::InsertThrows, "保存失败：写入相册失败", false},
        {Fault::OpenRefused, "保存失败：无法打开相册文件", true},
        {Fault::WriteThrows, "保存失败：写入相册失败", true},
        {Fault::UpdateThrows, "保存失败：写入相册失败", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // Faults and log are replaced for each case, so the count of "delete" below covers only
        // this save.
        bridge_->mediaFaults = {c.fault};
        bridge_->mediaLog.clear();
        Save();
        EXPECT_EQ(Result(), c.result);
        EXPECT_TRUE(bridge_->rows.empty()) << "no half-made entry stays behind";
        EXPECT_EQ(std::count(bridge_->mediaLog.begin(), bridge_->mediaLog.end(), "delete"), c.deleteTried ? 1 : 0);
    }
    // A delete that fails too only warns; the report stays the write failure.
    bridge_->mediaFaults = {Fault::WriteThrows, Fault::DeleteThrows};
    Save();
    EXPECT_EQ(Result(), "保存失败：写入相册失败");
}

TEST_F(ImageSaveToolTest, OlderAndroidAsksForThePermissionAndWritesThePicturesFolder) {
    const fs::path pictures = dataRoot_ / "Pictures";
    bridge_->picturesDirectory = pictures.string();
    bridge_->intFields["android.os.Build$VERSION.SDK_INT"] = 28;
    // The order of the cases matters. Both refusals come first, while no file exists, because the
    // grant lasts and later saves would no longer ask.
    const struct {
        PermissionResult answer;
        const char* result;
        bool written;
    } cases[] = {
        {PermissionResult::Denied, "保存失败：缺少存储权限", false},
        {PermissionResult::DeniedAndDontAskAgain, "保存失败：请开启存储权限", false},
        {PermissionResult::Granted, "已保存到相册", true},
    };
    const fs::path file = pictures / "Quellmar" / "poster_20260101_000000.png";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        bridge_->requestAnswer = c.answer;
        Save({5, 5});
        EXPECT_EQ(Result(), c.result);
        EXPECT_EQ(fs::exists(file), c.written);
    }
    // Each of the three saves asked once, but only the granted one reached the media scanner.
    EXPECT_EQ(bridge_->permissionRequests.size(), 3u);
    ASSERT_EQ(bridge_->scans.size(), 1u);
    EXPECT_EQ(bridge_->scans[0], std::make_pair(file.string(), std::string("image/png")));
    // Granted now: the next save asks nothing and replaces the file.
    Save({6});
    EXPECT_EQ(Result(), "已保存到相册");
    EXPECT_EQ(bridge_->permissionRequests.size(), 3u);
    // One byte, not the two of the earlier save: the file was truncated and not appended to.
    EXPECT_EQ(fs::file_size(file), 1u);
    EXPECT_TRUE(bridge_->mediaLog.empty());

    // With the permission granted but no pictures folder to write to, the save reports the general
    // write failure.
    bridge_->picturesDirectory.clear();
    Save();
    EXPECT_EQ(Result(), "保存失败：写入相册失败");
}

TEST_F(ImageSaveToolTest, AWholeSaveEncodesThePngAndTheDesktopSavesLocally) {
    // Without a recording bridge the desktop one answers, so the save takes the local path.
    android::AndroidBridge::SetCurrent(nullptr);
    auto tex = std::make_shared<ui::NTexture>(Atlas(32, 16));
    tex->width = 8;
    tex->height = 4;
    // The fractions pick the region at x = 0.5 * 32 = 16 and y = 0.25 * 16 = 4, sized 8 x 4. So
    // the first decoded pixel has red 16, and pixel (7, 3) has green 4 + 3 = 7.
    tex->uvRect = {0.5f, 0.25f, 0.25f, 0.25f};
    std::vector<std::string> results;
    ImageSaveTool::SaveTextureToAlbum(tex, "cut", [&](const std::string& r) { results.push_back(r); });
    ASSERT_EQ(results.size(), 1u);
    const std::string prefix = "已保存到本地：";
    // rfind from position 0 is a test for the start of the text. What follows the prefix is the
    // path of the saved file.
    ASSERT_EQ(results[0].rfind(prefix, 0), 0u) << results[0];
    const fs::path file = results[0].substr(prefix.size());
    EXPECT_EQ(file.parent_path(), fs::path(engine::Application::persistentDataPath()) / "Quellmar");
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), {});
    engine::Texture2D decoded(0, 0);
    ASSERT_TRUE(decoded.LoadImage(png));
    ASSERT_EQ(decoded.width(), 8);
    ASSERT_EQ(decoded.height(), 4);
    EXPECT_EQ(Pixel(decoded, 0, 0)[0], 16);
    EXPECT_EQ(Pixel(decoded, 7, 3)[1], 7);

    results.clear();
    ImageSaveTool::SaveTextureToAlbum(nullptr, "x", [&](const std::string& r) { results.push_back(r); });
    ImageSaveTool::SaveTextureToAlbum(std::make_shared<ui::NTexture>(), "x", [&](const std::string& r) { results.push_back(r); });
    ImageSaveTool::SavePicAssetToAlbum("", [&](const std::string& r) { results.push_back(r); });
    ImageSaveTool::SavePicAssetToAlbum("not-in-the-atlas-map", [&](const std::string& r) { results.push_back(r); });
    // One report per call, in call order: null texture, texture without an atlas, empty asset
    // name, unknown asset name.
    EXPECT_EQ(results, (std::vector<std::string>{"保存失败：图片资源为空", "保存失败：无法转换图片", "保存失败：图片资源为空",
                                                 "保存失败：未找到图片资源"}));
    // The callback is optional, even on a failing path.
    EXPECT_NO_THROW(ImageSaveTool::SavePicAssetToAlbum("", nullptr));
}

TEST_F(ImageSaveToolTest, NativeResultsReachTheWaitingCallbackOnce) {
    ImageSaveTool::EnsureReceiver();
    // The second call must change nothing, as callers may ask for the receiver before each save.
    ImageSaveTool::EnsureReceiver();
    std::vector<std::string> results;
    ImageSaveTool::_pendingSaveCallback = [&](const std::string& r) { results.push_back(r); };
    // An empty message stands for success and becomes the saved text. The second message is still
    // delivered, hence true, but the callback was used up by the first.
    EXPECT_TRUE(android::SendNativeMessage("ImageSaveToolReceiver", "OnNativeSaveResult", ""));
    EXPECT_TRUE(android::SendNativeMessage("ImageSaveToolReceiver", "OnNativeSaveResult", "again"));
    EXPECT_EQ(results, std::vector<std::string>{"已保存到相册"});
}

}  // namespace
}  // namespace stalwyn::test
