// File transfers and small text files: the forms on the wire, the header rules, the console
// messages, downloads that keep an earlier copy, and paths confined to the external data folder.
#include "net/http/HttpFileUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/paths/Config.h"
#include "net/http/HttpReportUtils.h"
#include "net/HttpTestSupport.h"
#include "platform/device/SystemInfo.h"

namespace stalwyn::test {
namespace {

using NetWork::HTTP::HttpFileUtil;
using NetWork::HTTP::HttpReportUtils;
namespace fs = std::filesystem;

// Reads in binary so that contents compare byte for byte. A file that cannot be opened reads as an
// empty string, so absence has to be checked with fs::exists.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Works on real files below Config::ExternalPath(). The transfer calls return before the reply is
// in, so the tests step until uploads or downloads grows, or let things settle when nothing should
// come.
class HttpFileUtilTest : public HttpUtilTest {
protected:
    void SetUp() override {
        HttpUtilTest::SetUp();
        root = Config::ExternalPath();
        fs::create_directories(root);
        HttpFileUtil::SetUpLoadSuccessCallBack(
            [this](const std::string& r) { uploads.push_back(r); });
        HttpFileUtil::SetDownLoadSuccessCallBack(
            [this](const std::string& d) { downloads.push_back(d); });
    }
    void AddRoutes(httplib::Server& s) override {
        s.Get("/file.txt", [this](const httplib::Request& req, httplib::Response& res) {
            // Keeps the header the server saw, so the download test can check the token as it went
            // over the wire.
            auth = req.get_header_value("Authorization");
            res.set_content("新的内容", "text/plain");
        });
    }
    // Takes a path relative to root and creates missing parent folders first, since an ofstream
    // does not create them.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories(fs::path(root + "/" + relative).parent_path());
        std::ofstream(root + "/" + relative, std::ios::binary) << text;
    }

    std::string root;
    std::string auth;
    std::vector<std::string> uploads;
    std::vector<std::string> downloads;
};

TEST_F(HttpFileUtilTest, UploadSendsTheFormAndTheTokenOnlyWhenGiven) {
    Write("up/a.log", "log bytes");
    HttpFileUtil::UploadFile(http.Url("/ok"), "server/key", "up/a.log", "");
    // Waiting here keeps the two requests in order, so requests[0] is the one without a token and
    // requests[1] the one with it.
    ASSERT_TRUE(StepUntil([&] { return uploads.size() == 1; }));
    HttpFileUtil::UploadFile(http.Url("/ok"), "server/key", "up/a.log", "Bearer t0k");
    ASSERT_TRUE(StepUntil([&] { return uploads.size() == 2; }));
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].has_header("Authorization"));
    EXPECT_EQ(requests[1].get_header_value("Authorization"), "Bearer t0k");
    const auto file = requests[0].get_file_value("file");
    // The part is sent under the name ".txt", not under the local name a.log.
    EXPECT_EQ(file.filename, ".txt");
    EXPECT_EQ(file.content_type, "application/octet-stream");
    EXPECT_EQ(file.content, "log bytes");
    EXPECT_EQ(requests[0].get_file_value("key").content, "server/key");
    EXPECT_EQ(uploads[0], "{\"code\":0}");
    EXPECT_TRUE(ConsoleHas("文件上传成功"));
    // The token goes into the header but must not show up in any console message.
    for (const auto& m : ConsoleMessages()) EXPECT_EQ(m.find("t0k"), std::string::npos);
}

TEST_F(HttpFileUtilTest, RejectedUploadReportsTheReplyAndTheErrorText) {
    Write("a.txt", "x");
    // The server path picks the reply: "with-body" draws the text "denied" and "no-body" an empty
    // one. The upload callback runs for both although the status is 403, and the console message
    // has a Response line when there is text to show.
    HttpFileUtil::UploadFile(http.Url("/forbidden"), "with-body", "a.txt", "");
    ASSERT_TRUE(StepUntil([&] { return uploads.size() == 1; }));
    HttpFileUtil::UploadFile(http.Url("/forbidden"), "no-body", "a.txt", "");
    ASSERT_TRUE(StepUntil([&] { return uploads.size() == 2; }));
    EXPECT_EQ(uploads, (std::vector<std::string>{"denied", ""}));
    EXPECT_TRUE(ConsoleHas("上传失败: HTTP/1.1 403 Forbidden\nResponse: denied"));
    EXPECT_TRUE(ConsoleHas("上传失败: HTTP/1.1 403 Forbidden"));
}

// Each case spoils one input and leaves the others usable, so the message can be traced to that
// input. A missing file inside the folder is reported with its full path, as root +
// "/nothing.txt", while a path leading outside is reported as it was given.
TEST_F(HttpFileUtilTest, UploadThatCannotStartSendsNothing) {
    Write("empty.txt", "");
    Write("full.txt", "x");
    struct Case {
        std::string url, serverPath, filePath, message;
    };
    const std::string url = http.Url("/ok");
    for (const auto& c : {
             Case{"", "k", "full.txt", "URL 或文件路径为空"},
             Case{url, "k", "", "URL 或文件路径为空"},
             Case{url, "k", "nothing.txt", "文件不存在: " + root + "/nothing.txt"},
             Case{url, "k", "../persistent/x.txt", "文件不存在: ../persistent/x.txt"},
             Case{url, "k", "/etc/passwd", "文件不存在: /etc/passwd"},
             Case{url, "k", "empty.txt", "上传文件时发生异常: the file is empty"},
             Case{url, "", "full.txt", "上传文件时发生异常: the server path is empty"},
         }) {
        SCOPED_TRACE(c.filePath);
        HttpFileUtil::UploadFile(c.url, c.serverPath, c.filePath, "");
        // The message is checked without stepping the engine, so these refusals must happen inside
        // UploadFile itself.
        EXPECT_TRUE(ConsoleHas(c.message));
    }
    Settle();
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(uploads.empty());
}

// UploadLog and Uploadfile fill the same form fields differently. The device name and model are
// set to different texts so that the test can tell which was sent: the name with project 1, the
// model with project 2.
TEST_F(HttpFileUtilTest, LogUploadAndReportDifferInProjectDeviceAndFileParts) {
    engine::SystemInfo::Set([](engine::SystemInfoValues& v) {
        v.deviceName = "Pixel of Ann";
        v.deviceModel = "Pixel 7";
    });
    Write("logs/app.log", "A");
    Write("logs/crash.dmp", "D");
    // Uploadfile takes no paths. It picks up these two history files from the external folder, and
    // they arrive as log.txt and dmp.txt.
    Write("applog_history.txt", "previous app log");
    Write("engine_history.txt", "previous engine log");
    HttpFileUtil::UploadLog(http.Url("/ok"), "logs/app.log", "logs/crash.dmp", "ann", "it broke");
    ASSERT_TRUE(StepUntil([&] { return uploads.size() == 1; }));
    std::vector<std::string> reports;
    HttpReportUtils::SetReportSuccessCallBack([&](const std::string& r) { reports.push_back(r); });
    // The address has no path of its own; the client adds /api/report, as the request path below
    // shows.
    HttpReportUtils::reportServer = "http://127.0.0.1:" + std::to_string(http.port());
    HttpReportUtils::Uploadfile("bob", "crashed");
    ASSERT_TRUE(StepUntil([&] { return reports.size() == 1; }));
    EXPECT_EQ(reports[0], "report-id");

    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    const auto& log = requests[0];
    EXPECT_EQ(log.get_file_value("project").content, "1");
    EXPECT_EQ(log.get_file_value("reporter").content, "ann");
    EXPECT_EQ(log.get_file_value("content").content, "it broke");
    EXPECT_EQ(log.get_file_value("device").content, "Pixel of Ann");
    EXPECT_EQ(log.get_file_value("log").filename, "app.log");
    EXPECT_EQ(log.get_file_value("log").content_type, "application/octet-stream");
    EXPECT_EQ(log.get_file_value("dmp").filename, "crash.dmp");
    EXPECT_EQ(log.get_file_value("dmp").content, "D");
    const auto& report = requests[1];
    EXPECT_EQ(report.path, "/api/report");
    EXPECT_EQ(report.get_file_value("project").content, "2");
    EXPECT_EQ(report.get_file_value("device").content, "Pixel 7");
    EXPECT_EQ(report.get_file_value("log").filename, "log.txt");
    EXPECT_EQ(report.get_file_value("log").content, "previous app log");
    // The report's parts carry no content type, while those of UploadLog are
    // application/octet-stream.
    EXPECT_EQ(report.get_file_value("log").content_type, "");
    EXPECT_EQ(report.get_file_value("dmp").filename, "dmp.txt");
    EXPECT_EQ(report.get_file_value("dmp").content, "previous engine log");
}

// The file a.log exists, so each call is stopped by its one bad argument: an empty dump path, a
// path that climbs out of the folder, or a missing reporter.
TEST_F(HttpFileUtilTest, LogUploadWithAMissingPathOrTextSendsNothing) {
    Write("a.log", "A");
    HttpFileUtil::UploadLog(http.Url("/ok"), "a.log", "", "r", "c");
    HttpFileUtil::UploadLog(http.Url("/ok"), "a.log", "../../a.log", "r", "c");
    HttpFileUtil::UploadLog(http.Url("/ok"), "a.log", "a.log", std::nullopt, "c");
    Settle();
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(uploads.empty());
}

TEST_F(HttpFileUtilTest, DownloadDeliversTheTextAndAFailedOneKeepsTheOldCopy) {
    HttpFileUtil::DownLoadFile(http.Url("/file.txt"), std::string("tok"), "dl/file.txt");
    ASSERT_TRUE(StepUntil([&] { return downloads.size() == 1; }));
    EXPECT_EQ(downloads[0], "新的内容");
    // The token is sent exactly as given, with no "Bearer " put in front.
    EXPECT_EQ(auth, "tok");
    EXPECT_EQ(ReadFile(root + "/dl/file.txt"), "新的内容");

    HttpFileUtil::DownLoadFile(http.Url("/missing"), std::string(""), "dl/file.txt");
    // A failed download does not run the callback, so the console message is the sign that it has
    // ended.
    ASSERT_TRUE(StepUntil([&] {
        for (const auto& m : ConsoleMessages())
            if (m.starts_with("下载失败: ")) return true;
        return false;
    }));
    EXPECT_EQ(downloads.size(), 1u);
    EXPECT_EQ(ReadFile(root + "/dl/file.txt"), "新的内容");
    // One entry in the folder means that the failed download left no partial file beside the old
    // copy.
    EXPECT_EQ(std::distance(fs::directory_iterator(root + "/dl"), {}), 1);

    HttpFileUtil::DownLoadFile(http.Url("/missing"), std::string(""), "dl/new.txt");
    Settle();
    EXPECT_FALSE(fs::exists(root + "/dl/new.txt"));
}

// A missing token stops the download before a request is made, unlike the empty token in the test
// above, which lets it go ahead. The other calls have a token but a target outside the folder or
// an empty URL.
TEST_F(HttpFileUtilTest, DownloadWithoutTokenOrOutsideTheFolderSendsNothing) {
    HttpFileUtil::DownLoadFile(http.Url("/file.txt"), std::nullopt, "x.txt");
    HttpFileUtil::DownLoadFile(http.Url("/file.txt"), std::string("t"), "../x.txt");
    HttpFileUtil::DownLoadFile(http.Url("/file.txt"), std::string("t"), "/tmp/x.txt");
    HttpFileUtil::DownLoadFile("", std::string("t"), "x.txt");
    Settle();
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(downloads.empty());
}

TEST_F(HttpFileUtilTest, TextFilesStayInsideTheExternalFolder) {
    struct Case {
        std::string path;
        bool written;
    };
    // Writing needs a folder inside the external one: "notes/a.txt" is written, but the bare names
    // "a.txt" and "/a.txt" are not. The readers must agree, so a refused path gives no file and no
    // text.
    for (const auto& c : {Case{"notes/a.txt", true}, Case{"a.txt", false}, Case{"/a.txt", false},
                          Case{"notes/../../escape.txt", false}, Case{"../up/a.txt", false},
                          Case{"/tmp/abs/a.txt", false}}) {
        SCOPED_TRACE(c.path);
        HttpFileUtil::printDataToFile(c.path, "text");
        EXPECT_EQ(HttpFileUtil::hasFile(c.path), c.written);
        EXPECT_EQ(HttpFileUtil::readDataFromFile(c.path),
                  c.written ? std::optional<std::string>("text") : std::nullopt);
    }
    // Looks on disk where the path would have led: root/notes/../../escape.txt goes up twice and
    // ends beside root. The readers refuse such a path too, so their answer alone would not show a
    // stray file.
    EXPECT_FALSE(fs::exists(fs::path(root).parent_path() / "escape.txt"));
    EXPECT_FALSE(fs::exists("/tmp/abs/a.txt"));
    EXPECT_EQ(HttpFileUtil::readDataFromFile(""), std::nullopt);
    EXPECT_FALSE(HttpFileUtil::hasFile(""));
}

}  // namespace
}  // namespace stalwyn::test
