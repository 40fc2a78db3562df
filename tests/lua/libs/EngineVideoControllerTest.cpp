// The video controller over real MP4 files the tests encode: preparing through the file (size,
// length), the render texture sized by the declared pixel aspect ratio, playback on the engine
// clock with its callbacks, the shared volume; and the raw "pasp" scan on crafted files.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <filesystem>
#include <fstream>
#include <limits>

#include "LibsTestSupport.h"
#include "VideoFileWriter.h"
#include "lua/libs/video/EngineVideoController.h"
#include "lua/libs/video/Mp4PixelAspect.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/render/pipeline/RenderTexture.h"
#include "platform/media/AudioSource.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoProbe.h"

namespace stalwyn {
namespace {

namespace fs = std::filesystem;

// Encodes small MP4 files into the streaming assets folder and plays them through a controller and
// a player that share one node. The fixture joins the two in SetUp. A playback test then sets its
// callbacks, calls LoadVideo and steps frames until a callback has changed a local variable,
// because preparing ends on a later frame and not inside the call. The volume is shared between
// controllers, so it is reset around each test. Console warnings are collected, so a test can also
// check that none were raised.
std::string Streaming(const std::string& file) { return engine::Application::streamingAssetsPath() + "/" + file; }

/// A file of `size` zero bytes with `box` written at `offset`.
void WriteBytes(const std::string& path, size_t size, const std::vector<std::pair<size_t, std::string>>& boxes) {
    // The filler is zeros, so the four letters "pasp" can occur only in the boxes placed here.
    // Each box overwrites as many bytes as it has, which keeps the file at `size` as long as the
    // box fits; an offset beyond the end makes replace throw.
    std::string bytes(size, '\0');
    for (const auto& [offset, box] : boxes) bytes.replace(offset, box.size(), box);
    // The stream is a temporary and closes at the end of the statement, so the bytes are on disk
    // before the caller opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Builds 16 bytes: size, type, horizontal and vertical spacing, each number big-endian, so 16
// becomes 00 00 00 10. The size is written as given and not worked out, which lets a case declare
// 15 or 20 over the same 16 bytes.
std::string PaspBox(uint32_t size, uint32_t h, uint32_t v) {
    auto be = [](uint32_t x) {
        return std::string{char(x >> 24), char((x >> 16) & 0xff), char((x >> 8) & 0xff), char(x & 0xff)};
    };
    return be(size) + "pasp" + be(h) + be(v);
}

class EngineVideoControllerTest : public test::LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        EngineVideoController::ResetSharedVolume();
        node_ = engine::Node::Create("EngineVideoNode");
        player_ = node_->AddComponent<video::VideoPlayer>();
        controller_ = node_->AddComponent<EngineVideoController>();
        // Owners hand the controller its player before they set callbacks (the update dialog does).
        controller_->setMediaPlayer(player_);
        // This also creates the streaming folder itself, which files such as scan.mp4 need, since
        // an output stream creates no folders.
        fs::create_directories(Streaming("StartupVideo"));
        warnings_ = engine::Console::Subscribe([this](const std::string& c, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Warning) consoleWarnings_.push_back(c);
        });
    }
    void TearDown() override {
        // The handler captures `this`, so it must be gone before the fixture is; otherwise a later
        // warning would write into a destroyed vector.
        engine::Console::Unsubscribe(warnings_);
        // The pointer is null when SetUp failed before the node was made, and TearDown runs even
        // then.
        if (node_) engine::Object::DestroyImmediate(node_);
        EngineVideoController::ResetSharedVolume();
        LibsTest::TearDown();
    }
    /// Steps frames of 0.1 s until `done`: preparing reads the file on a worker thread.
    template <class Pred>
    bool StepUntil(Pred done) {
        // The base class has a function of the same name, hidden by this one, so the call needs
        // its qualifier.
        return LibsTest::StepUntil(done, 0.1f);
    }

    std::shared_ptr<engine::Node> node_;
    std::shared_ptr<video::VideoPlayer> player_;
    std::shared_ptr<EngineVideoController> controller_;
    std::vector<std::string> consoleWarnings_;
    engine::Console::SubscriptionId warnings_ = 0;
};

TEST_F(EngineVideoControllerTest, ThePaspScanFindsTheFirstQualifyingBox) {
    const std::string file = Streaming("scan.mp4");
    struct Case {
        const char* what;
        size_t size;
        std::vector<std::pair<size_t, std::string>> boxes;
        float ratio;
    };
    // The expected ratio is horizontal over vertical spacing, or 1 when no box qualifies. The
    // offsets aim at the seams of a 65536-byte chunk. A box at 65530 has its size and "pa" in the
    // first chunk and "sp" in the second. One at 65521 has just its last byte in the second.
    // Offset 140000 lies in the third, which starts at 131072.
    const Case cases[] = {
        {"a 4:3 box", 4096, {{100, PaspBox(16, 4, 3)}}, 4.0f / 3.0f},
        {"a zero spacing is skipped for a later box", 4096, {{100, PaspBox(16, 0, 1)}, {900, PaspBox(16, 2, 1)}}, 2},
        {"only zero spacings", 4096, {{100, PaspBox(16, 0, 1)}}, 1},
        {"a size below 16 is no box", 4096, {{100, PaspBox(15, 4, 3)}}, 1},
        {"a header across the first chunk's end", 200000, {{65536 - 6, PaspBox(16, 3, 2)}}, 1.5f},
        {"a box in the last 15 bytes of a chunk", 200000, {{65536 - 15, PaspBox(16, 5, 4)}}, 1.25f},
        {"a box in the third chunk", 200000, {{140000, PaspBox(20, 16, 9)}}, 16.0f / 9.0f},
        {"no box at all", 100000, {}, 1},
    };
    for (const auto& c : cases) {
        // Writing truncates the file, so no box of an earlier case can survive into a shorter one.
        WriteBytes(file, c.size, c.boxes);
        EXPECT_FLOAT_EQ(Mp4PixelAspect::Read(file), c.ratio) << c.what;
    }
    // The file still holds the last case, zeros without a box. The result is compared exactly
    // because 1 is the default here and not a quotient.
    EXPECT_EQ(Mp4PixelAspect::Read(file), 1.0f);
    // A missing file gives the same default. It neither throws nor, as the next check shows,
    // warns.
    EXPECT_EQ(Mp4PixelAspect::Read(Streaming("missing.mp4")), 1.0f);
    EXPECT_TRUE(consoleWarnings_.empty());
}

TEST_F(EngineVideoControllerTest, TheProbeReadsSizeAndLengthOfARealFile) {
    test::WriteTestVideo(Streaming("clip.mp4"), {.width = 64, .height = 48, .frames = 10, .fps = 10});
    const auto info = video::VideoProbe::Probe(Streaming("clip.mp4"));
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    // Ten frames at 10 per second make 1.0 s. The tolerance lets the container count one frame
    // more or less, 0.9 or 1.1.
    EXPECT_NEAR(info.lengthSeconds, 1.0, 0.11);
    EXPECT_NEAR(info.frameRate, 10.0, 0.01);
    EXPECT_FALSE(info.hasAudio);
    // Probing a file that is no video must throw; a caller does not get a zero size to test for.
    WriteBytes(Streaming("junk.mp4"), 2000, {{0, "not a video"}});
    EXPECT_THROW(video::VideoProbe::Probe(Streaming("junk.mp4")), std::runtime_error);
}

TEST_F(EngineVideoControllerTest, ADeclaredAspectRatioWidensTheRenderTexture) {
    test::WriteTestVideo(Streaming("StartupVideo/wide.mp4"),
                         {.width = 144, .height = 108, .frames = 3, .aspectNum = 4, .aspectDen = 3});
    int prepared = 0;
    std::string error;
    controller_->SetLuaParam({});
    controller_->SetPrepareCompletedCallBack([&](const lua::LuaTable&) { ++prepared; });
    controller_->SetPlayErrorCallBack([&](const lua::LuaTable&, const std::string& m) { error = m; });
    controller_->LoadVideo("StartupVideo/wide.mp4", "", false);
    // No frame has been stepped yet, so the ratio and the scaling mode are settled inside
    // LoadVideo, before the player is prepared.
    EXPECT_FLOAT_EQ(controller_->pixelAspectRatio(), 1.3333334f);
    EXPECT_EQ(player_->aspectRatio, video::VideoAspectRatio::Stretch);
    // If preparing never completes, the failure prints the text of the error callback.
    ASSERT_TRUE(StepUntil([&] { return prepared > 0; })) << error;
    auto texture = controller_->GetRenderTexture();
    ASSERT_NE(texture, nullptr);
    // The width is stretched by the declared ratio, 144 × 4/3 = 192, while the height stays at
    // 108.
    EXPECT_EQ(texture->width(), 192);
    EXPECT_EQ(texture->height(), 108);
    EXPECT_EQ(texture->depth(), 24);
    // The same size again keeps the texture; the audio goes to the node's source at the volume.
    controller_->LoadVideo("StartupVideo/wide.mp4", "", false);
    // Pointers are compared, so a new texture of equal size would fail. Whoever already shows the
    // texture can keep it.
    EXPECT_EQ(controller_->GetRenderTexture(), texture);
    EXPECT_EQ(player_->GetTargetAudioSource(0), node_->GetComponent<media::AudioSource>());
    EXPECT_TRUE(player_->IsAudioTrackEnabled(0));
    // A URL never reads the file for its ratio.
    controller_->LoadVideo("StartupVideo/wide.mp4", "", true);
    // The path is the one that gave 4/3 before; the last argument alone makes it a URL. A ratio
    // left over from the previous load would fail here.
    EXPECT_EQ(controller_->pixelAspectRatio(), 1.0f);
    EXPECT_EQ(player_->aspectRatio, video::VideoAspectRatio::NoScaling);
}

TEST_F(EngineVideoControllerTest, WidthsRoundHalfToEvenAndStayWithinTheTextureLimit) {
    // 1921 × 0.5 = 960.5 goes down to the even 960, and 1923 × 0.5 = 961.5 goes up to the even
    // 962. Rounding halves up would give 961 for the first.
    EXPECT_EQ(EngineVideoController::ScaledWidth(1921, 0.5f), 960);
    EXPECT_EQ(EngineVideoController::ScaledWidth(1923, 0.5f), 962);
    EXPECT_EQ(EngineVideoController::ScaledWidth(1440, 1.3333334f), 1920);
    // The product 0.0001 would round to 0, which is no valid texture width, so the result is held
    // at 1 or more.
    EXPECT_EQ(EngineVideoController::ScaledWidth(1, 0.0001f), 1);
    // The product is about 7.7e12, more than a 32-bit int can hold, so the limit has to act before
    // any conversion to int.
    EXPECT_EQ(EngineVideoController::ScaledWidth(1920, 4.0e9f), EngineVideoController::MaxTextureSide);
}

TEST_F(EngineVideoControllerTest, PlaybackFollowsTheClockAndEachHookRaisesItsCallback) {
    test::WriteTestVideo(Streaming("StartupVideo/logo.mp4"), {.frames = 10, .fps = 10});
    int ends = 0, starts = 0;
    controller_->SetLuaParam({});
    // Playing starts from the prepared callback, the point at which the player is ready.
    controller_->SetPrepareCompletedCallBack([&](const lua::LuaTable&) { controller_->Play(); });
    controller_->SetFirstFrameReadyCallBack([&](const lua::LuaTable&) { ++starts; });
    // Set twice without SetLuaParam between: raised twice.
    controller_->SetPlayEndCallBack([&](const lua::LuaTable&) { ++ends; });
    controller_->SetPlayEndCallBack([&](const lua::LuaTable&) { ++ends; });
    controller_->LoadVideo("StartupVideo/logo.mp4", "", false);
    ASSERT_TRUE(StepUntil([&] { return starts > 0; }));
    EXPECT_TRUE(controller_->isPlaying());
    EXPECT_EQ(ends, 0);
    // One second of video at 0.1 s a frame.
    int frames = 0;
    // The cap of 100 frames ends the loop when the end is never raised, so the test fails below
    // and does not hang.
    while (ends == 0 && frames < 100) {
        Step(1, 0.1f);
        ++frames;
    }
    // The loop stops after the first frame that raised an end, so a count of 2 means both
    // callbacks ran in that same frame.
    EXPECT_EQ(ends, 2);
    // The first frame's time counts too: the end comes when the clock passes the length.
    EXPECT_DOUBLE_EQ(player_->time(), player_->length());
    // The added 1 stands for the frame in which the start was raised, stepped before the count
    // began. With a length of 1.0, 9 counted frames match exactly and 10 give 1.1, still within
    // one frame; the extra 0.0001 absorbs floating-point error.
    EXPECT_NEAR((frames + 1) * 0.1, player_->length(), 0.1001);
    EXPECT_FALSE(controller_->isPlaying());
    EXPECT_TRUE(player_->skipOnDrop);
    // Looping keeps playing past the end and drops no frames.
    controller_->SetLoop(true);
    // The setting reaches the player at once, without another LoadVideo.
    EXPECT_FALSE(player_->skipOnDrop);
}

TEST_F(EngineVideoControllerTest, AMissingFileReachesTheErrorCallback) {
    std::string message;
    controller_->SetLuaParam({});
    controller_->SetPlayErrorCallBack([&](const lua::LuaTable&, const std::string& m) { message = m; });
    controller_->LoadVideo("StartupVideo/none.mp4", "", false);
    // The error is not thrown by LoadVideo. It arrives through the callback while frames are
    // stepped.
    ASSERT_TRUE(StepUntil([&] { return !message.empty(); }));
    EXPECT_NE(message.find("none.mp4"), std::string::npos);
}

// The subtitles path takes no part, so a script may leave it out as nil.
TEST_F(EngineVideoControllerTest, AScriptLoadsWithoutSubtitles) {
    test::WriteTestVideo(Streaming("StartupVideo/logo.mp4"), {.width = 32, .height = 32, .frames = 3});
    lua::LuaType<std::shared_ptr<EngineVideoController>>::Push(Lua().L(), controller_);
    // lua_setglobal pops the pushed controller and gives it the name the script uses.
    lua_setglobal(Lua().L(), "controller");
    Run(R"(
        prepared = false
        controller:SetPrepareCompletedCallBack(function() prepared = true end)
        controller:LoadVideo("StartupVideo/logo.mp4", nil, false)
    )");
    ASSERT_TRUE(StepUntil([&] {
        // GlobalString reads with lua_tolstring, which gives null for a boolean, so the flag has
        // to become text first.
        Run("done = tostring(prepared)");
        return GlobalString("done") == "true";
    }));
}

TEST_F(EngineVideoControllerTest, TheSharedVolumeIsClampedAndInvalidValuesOnlyWarn) {
    controller_->SetVolume(1.5f);
    EXPECT_EQ(controller_->GetVolume(), 1.0f);
    controller_->SetVolume(-2);
    EXPECT_EQ(controller_->GetVolume(), 0.0f);
    // The clamped volume goes straight to the player's track, with no video loaded.
    EXPECT_EQ(player_->GetDirectAudioVolume(0), 0.0f);
    controller_->SetVolume(0.25f);
    // NaN compares false with every number, so clamping alone would not catch it. It has to be
    // rejected by itself, which leaves the earlier 0.25 in place.
    controller_->SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(controller_->GetVolume(), 0.25f);
    // Exactly one warning also shows that 1.5 and -2 were clamped silently. The assertion stops
    // the test here if the list is empty, before element 0 is read.
    ASSERT_EQ(consoleWarnings_.size(), 1u);
    // rfind from position 0 matches at the start only, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(consoleWarnings_[0].rfind("视频音量无效: ", 0), 0u);
}

TEST_F(EngineVideoControllerTest, StopOnAPausedVideoForgetsTheTableOnly) {
    // Twenty frames last 2 s, so the video is still running when it is paused about 0.3 s after
    // its start.
    test::WriteTestVideo(Streaming("StartupVideo/logo.mp4"), {.frames = 20, .fps = 10});
    bool started = false;
    controller_->SetLuaParam({});
    controller_->SetPrepareCompletedCallBack([&](const lua::LuaTable&) { controller_->Play(); });
    controller_->SetFirstFrameReadyCallBack([&](const lua::LuaTable&) { started = true; });
    controller_->LoadVideo("StartupVideo/logo.mp4", "", false);
    ASSERT_TRUE(StepUntil([&] { return started; }));
    Step(3, 0.1f);
    controller_->Pause();
    const double at = player_->time();
    controller_->Stop();
    // Stop changes neither the paused state nor the position. The texture is checked only after
    // CloseVideo, which clears both the getter and the public field.
    EXPECT_TRUE(player_->isPaused());
    EXPECT_DOUBLE_EQ(player_->time(), at);
    controller_->CloseVideo();
    EXPECT_EQ(controller_->GetRenderTexture(), nullptr);
    EXPECT_EQ(controller_->TargetRenderTexture, nullptr);
}

TEST_F(EngineVideoControllerTest, ScriptsReachTheControllerOnTheVideoNode) {
    EngineVideoStaticFuncs::SetVideoNodeSource([this] { return node_; });
    Run(R"(
        local video = EngineVideoStaticFuncs.GetEngineVideoScript(nil, false, false)
        video:SetVolume(0.5)
        result = tostring(video:GetVolume()) .. " " .. tostring(video:isPlaying())
    )");
    EXPECT_EQ(GlobalString("result"), "0.5 false");
    // The source is static and its lambda captures this fixture, so it has to be removed before
    // the fixture dies. The check above is an EXPECT, so this line runs even when it fails.
    EngineVideoStaticFuncs::SetVideoNodeSource(nullptr);
}

}  // namespace
}  // namespace stalwyn
