// The image cache and the image server: cache hits, downloads, refused names, pictures that do
// not decode, and uploads.
#include "net/http/HttpImageUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "net/http/HttpImageConfig.h"
#include "net/HttpTestSupport.h"
#include "platform/device/Application.h"
#include "platform/engine/Texture2D.h"
#include "support/TempDir.h"

namespace stalwyn::test {
namespace {

using NetWork::HTTP::HttpImageConfig;
using NetWork::HTTP::HttpImageUtils;
namespace fs = std::filesystem;

// The picture's size is what identifies it after decoding, so the tests use different sizes for
// cached and served pictures.
std::vector<uint8_t> Png(int w, int h) {
    return engine::Texture2D(w, h).EncodeToPNG();
}

// Serves pictures under /img/ and counts the requests, which tells a cache hit from a download.
// The counter is atomic because the server handles requests on its own threads while the test
// reads it.
class HttpImageUtilsTest : public HttpUtilTest {
protected:
    void AddRoutes(httplib::Server& s) override {
        s.Get(R"(/img/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            ++imageRequests;
            const auto png = Png(5, 3);
            // The junk reply also claims to be image/png, so the fault shows only when the bytes
            // are decoded.
            if (req.matches[1] == "junk.png")
                res.set_content("not a picture", "image/png");
            else
                res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
    }
    HttpImageUtils::TextureCallBack Collect() {
        // Null textures are stored as well, so the size of textures counts callbacks, and an empty
        // entry stands for a callback without a picture.
        return [this](const std::shared_ptr<engine::Texture2D>& t) { textures.push_back(t); };
    }
    std::atomic<int> imageRequests{0};
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
};

TEST_F(HttpImageUtilsTest, CacheLivesBesideThePersistentFolder) {
    EXPECT_EQ(fs::path(HttpImageConfig::imagePath()),
              fs::path(engine::Application::persistentDataPath()).parent_path() / "image");
    EXPECT_TRUE(fs::is_directory(HttpImageConfig::imagePath()));
}

// The cached picture is 7 wide and the served one 5, so the width shows where it came from. The
// callback runs before LoadTextureFromFile returns, and index stays at 1 because no download had
// to be registered.
TEST_F(HttpImageUtilsTest, CachedPictureIsDeliveredAtOnceWithoutARequest) {
    HttpImageConfig::SaveFile("a.png", Png(7, 4));
    HttpImageUtils::LoadTextureFromFile(http.Url("/img/a.png"), Collect());
    ASSERT_EQ(textures.size(), 1u);
    ASSERT_TRUE(textures[0]);
    EXPECT_EQ(textures[0]->width(), 7);
    EXPECT_EQ(HttpImageUtils::index, 1);
    Settle(5);
    EXPECT_EQ(imageRequests, 0);
}

TEST_F(HttpImageUtilsTest, TwoLoadsOfOneUncachedUrlDownloadTwiceAndCallBothBack) {
    const std::string url = http.Url("/img/b.png?size=small");
    HttpImageUtils::LoadTextureFromFile(url, Collect());
    HttpImageUtils::LoadTextureFromFile(url, Collect());
    // Checked before any stepping, while both downloads are pending. The loads took ids 1 and 2
    // and left index at 3, the next free id.
    EXPECT_EQ(HttpImageUtils::CallBackAction.count(1), 1u);
    EXPECT_EQ(HttpImageUtils::CallBackAction.count(2), 1u);
    EXPECT_EQ(HttpImageUtils::index, 3);
    ASSERT_TRUE(StepUntil([&] { return textures.size() == 2; }));
    EXPECT_EQ(imageRequests, 2);
    // Each callback receives its own texture object; loads of the same URL share neither the
    // request nor the result.
    EXPECT_TRUE(textures[0] && textures[1] && textures[0] != textures[1]);
    EXPECT_EQ(textures[1]->height(), 3);
    // The query is part of the cache name.
    EXPECT_TRUE(HttpImageConfig::CheckHaveFile("b.png?size=small"));
    // A pending entry is removed once its callback has been served.
    EXPECT_TRUE(HttpImageUtils::CallBackAction.empty());
}

// A failure is silent for the caller: the callback is not run with null but stays registered under
// id 1.
TEST_F(HttpImageUtilsTest, FailedDownloadNeverCallsBackAndStaysPending) {
    HttpImageUtils::LoadTextureFromFile(http.Url("/missing"), Collect());
    Settle();
    EXPECT_TRUE(textures.empty());
    EXPECT_EQ(HttpImageUtils::CallBackAction.count(1), 1u);
    HttpImageUtils::DownImageCallBack(99);  // not pending: nothing
    EXPECT_TRUE(textures.empty());
}

TEST_F(HttpImageUtilsTest, NamesThatGiveNoPictureDeliverNone) {
    HttpImageConfig::SaveFile("local.png", Png(2, 2));
    struct Case {
        std::optional<std::string> name;
        bool texture;
    };
    const std::string base = http.Url("/img/");
    for (const auto& c : {Case{std::nullopt, false}, Case{"", false}, Case{base, false},
                          Case{"http://127.0.0.1/..", false}, Case{"local/dir/local.png", true},
                          Case{"local.png", true}, Case{"nothing.png", false}}) {
        SCOPED_TRACE(c.name.value_or("nil"));
        textures.clear();
        HttpImageUtils::LoadTextureFromFile(c.name, Collect());
        ASSERT_EQ(textures.size(), 1u);
        EXPECT_EQ(static_cast<bool>(textures[0]), c.texture);
    }
    // index is still 1, so none of the names started a download, not even "nothing.png", which is
    // absent from the cache but is no URL.
    EXPECT_EQ(HttpImageUtils::index, 1);
    EXPECT_FALSE(HttpImageConfig::SaveFile("..", {1}));
    EXPECT_FALSE(HttpImageConfig::SaveFile("a/b", {1}));
}

// Bytes that are no picture still give the callback a texture, from a download and from the
// cache alike, so a script that indexes the result never meets nil.
TEST_F(HttpImageUtilsTest, BytesThatAreNoPictureStillGiveATexture) {
    HttpImageUtils::LoadTextureFromFile(http.Url("/img/junk.png"), Collect());
    ASSERT_TRUE(StepUntil([&] { return textures.size() == 1; }));
    ASSERT_TRUE(textures[0]);
    EXPECT_EQ(textures[0]->width(), 200);
    // The undecodable bytes were cached by the first load, so this one delivers before it returns
    // and needs no stepping.
    HttpImageUtils::LoadTextureFromFile(http.Url("/img/junk.png"), Collect());  // now cached
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_TRUE(textures[1]);
    HttpImageConfig::SaveFile("text.png", {'n', 'o'});
    HttpImageUtils::LoadTextureFromFile(std::string("text.png"), Collect());
    ASSERT_EQ(textures.size(), 3u);
    EXPECT_TRUE(textures[2]);
}

TEST_F(HttpImageUtilsTest, UploadSendsThePictureWithTheRoleId) {
    std::vector<std::string> replies;
    HttpImageUtils::SetUpLoadSuccessCallBack([&](const std::string& r) { replies.push_back(r); });
    const std::string picture = engine::Application::persistentDataPath() + "/pick.jpg";
    std::ofstream(picture, std::ios::binary) << "jpeg bytes";

    // This call and the four after it each lack one thing: a server, a nonzero role id, a path, or
    // a file inside an allowed folder. One check after them covers all five.
    HttpImageUtils::UploadImage(42, picture);  // no server yet
    HttpImageUtils::SetImageServerUrl("http://127.0.0.1:" + std::to_string(http.port()));
    HttpImageUtils::UploadImage(0, picture);
    HttpImageUtils::UploadImage(42, "");
    HttpImageUtils::UploadImage(42, "/etc/hostname");
    // The path begins with the persistent folder but climbs out of it, so comparing the beginning
    // of the text would not be enough to refuse it.
    HttpImageUtils::UploadImage(42, engine::Application::persistentDataPath() + "/../../x.jpg");
    Settle();
    EXPECT_TRUE(Requests().empty());

    // This id is 2^53 + 1, which a double cannot hold: a detour through one would send
    // 9007199254740992. The form must carry the exact digits.
    HttpImageUtils::UploadImage(9007199254740993, picture);
    ASSERT_TRUE(StepUntil([&] { return replies.size() == 1; }));
    EXPECT_EQ(replies[0], "image-name");
    const auto request = Requests().at(0);
    EXPECT_EQ(request.path, "/upload");
    // The file goes out as image.jpg, not under its local name pick.jpg.
    EXPECT_EQ(request.get_file_value("file").filename, "image.jpg");
    EXPECT_EQ(request.get_file_value("file").content, "jpeg bytes");
    EXPECT_EQ(request.get_file_value("file").content_type, "");
    EXPECT_EQ(request.get_file_value("roleId").content, "9007199254740993");
}

TEST_F(HttpImageUtilsTest, APictureFromThePicturesFolderUploadsAndALinkOutOfItDoesNot) {
    std::vector<std::string> replies;
    HttpImageUtils::SetUpLoadSuccessCallBack([&](const std::string& r) { replies.push_back(r); });
    HttpImageUtils::SetImageServerUrl("http://127.0.0.1:" + std::to_string(http.port()));
    TempDir outside;
    const auto pictures = outside.path() / "Pictures";
    std::filesystem::create_directories(pictures / "Quellmar");
    std::ofstream(pictures / "Quellmar" / "shot.png", std::ios::binary) << "png bytes";
    std::ofstream(outside.path() / "secret.txt", std::ios::binary) << "not a picture";
    // The link's own path lies inside the pictures folder and its target outside, so the upload
    // must judge the resolved path.
    std::filesystem::create_symlink(outside.path() / "secret.txt", pictures / "link.png");

    // Outside every allowed folder until the platform names its pictures folder.
    HttpImageUtils::UploadImage(5, (pictures / "Quellmar" / "shot.png").string());
    Settle();
    EXPECT_TRUE(Requests().empty());

    engine::Application::SetPicturesPath(pictures.string());
    HttpImageUtils::UploadImage(5, (pictures / "link.png").string());
    // secret.txt exists, so the refusal comes from where it lies and not from a missing file.
    HttpImageUtils::UploadImage(5, (pictures / ".." / "secret.txt").string());
    Settle();
    EXPECT_TRUE(Requests().empty());
    // The same picture that was refused above now goes through; the pictures folder being set is
    // what changed.
    HttpImageUtils::UploadImage(5, (pictures / "Quellmar" / "shot.png").string());
    ASSERT_TRUE(StepUntil([&] { return replies.size() == 1; }));
    EXPECT_EQ(Requests().at(0).get_file_value("file").content, "png bytes");
}

TEST_F(HttpImageUtilsTest, SelectedPictureReachesTheScripts) {
    std::string chosen;
    HttpImageUtils::SetOpenImageCallBack([&](const std::string& p) { chosen = p; });
    HttpImageUtils::OpenImage(7);
    EXPECT_EQ(HttpImageUtils::_roleId, 7);
    // The chosen path reaches the callback as given. No such file is created here, so its
    // existence plays no part.
    HttpImageUtils::SelectImage("/gallery/p.jpg");
    EXPECT_EQ(chosen, "/gallery/p.jpg");
}

}  // namespace
}  // namespace stalwyn::test
