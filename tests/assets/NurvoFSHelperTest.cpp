/*
 * Writes small packs into the external and internal pack folders and opens them through the
 * helper, checking which copy is chosen and how failures show. Each pack holds one entry named
 * after its origin, so Contains tells the copies apart. A missing pack gives null, while a broken
 * one or a name leading out of the folder throws. Log errors are captured by a logger opened for
 * each test, and both folders are removed afterwards.
 */
#include "assets/package/NurvoFSHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/paths/Config.h"
#include "core/log/FormattingLogger.h"
#include "core/log/Log.h"
#include "platform/device/Console.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

namespace fs = std::filesystem;

// Keeps each error as "tag: message" and drops the time, so lines can be compared exactly.
class Lines : public FormattingLogger {
public:
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        errors.push_back(std::string(tag) + ": " + std::string(message));
    }
    std::vector<std::string> errors;
};

class NurvoFSHelperTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        lines_ = Log::OpenLogger<Lines>();
    }
    void TearDown() override {
        Log::CloseAll();
        std::error_code ec;
        // Leftover packs would change later tests, since an external copy hides the internal one.
        // The error_code form does not throw on file errors, so the rest of the teardown still
        // runs.
        fs::remove_all(Config::ExternalAssetPackPath(), ec);
        fs::remove_all(Config::InternalAssetPackPath(), ec);
        engine::Console::SetEchoToStderr(true);
        EngineTest::TearDown();
    }
    static void Put(const std::string& folder, const std::string& name,
                    const std::vector<uint8_t>& bytes) {
        fs::create_directories(folder);
        // The stream is a temporary, closed at the end of the statement, so the bytes are written
        // before a test opens the pack.
        std::ofstream(fs::path(folder) / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static std::vector<uint8_t> Pack(const std::string& location) {
        return pkg::BundleArchive::Write({{location, {1, 2, 3}}});
    }
    std::shared_ptr<Lines> lines_;
};

TEST_F(NurvoFSHelperTest, PrefersTheExternalCopyAndFallsBackToTheAppPackage) {
    Put(Config::InternalAssetPackPath(), "ui.pack", Pack("internal"));
    auto pack = NurvoFSHelper::OpenAssetPackSync("ui.pack");
    ASSERT_TRUE(pack);
    EXPECT_TRUE(pack->Contains("internal"));
    // Same file name as the internal pack, so only the order of lookup decides which one opens.
    Put(Config::ExternalAssetPackPath(), "ui.pack", Pack("external"));
    pack = NurvoFSHelper::OpenAssetPackSync("ui.pack");
    ASSERT_TRUE(pack);
    EXPECT_TRUE(pack->Contains("external"));
    EXPECT_TRUE(NurvoFSHelper::OpenFromInternal("ui.pack")->Contains("internal"));
    EXPECT_FALSE(NurvoFSHelper::OpenFromExternal("other.pack"));
}

TEST_F(NurvoFSHelperTest, AMissingPackLogsTheRequestErrorAndGivesNull) {
    EXPECT_FALSE(NurvoFSHelper::OpenAssetPackSync("none.pack"));
    ASSERT_EQ(lines_->errors.size(), 1u);
    EXPECT_TRUE(lines_->errors[0].starts_with("ResourLoader: ")) << lines_->errors[0];
}

TEST_F(NurvoFSHelperTest, BrokenPacksAndEscapingNamesRaise) {
    // Two bytes make no valid pack. The file exists, so the result is an exception and not the
    // null of a missing pack.
    Put(Config::ExternalAssetPackPath(), "bad.pack", {'x', 'y'});
    EXPECT_THROW(NurvoFSHelper::OpenAssetPackSync("bad.pack"), std::exception);
    ASSERT_FALSE(lines_->errors.empty());
    EXPECT_EQ(lines_->errors.back(), "NurvoFSHelper: assetpackname bad.pack open failed");
    // Both a climbing relative name and an absolute path must be refused, through either way of
    // opening.
    EXPECT_THROW(NurvoFSHelper::OpenAssetPackSync("../../secret"), std::invalid_argument);
    EXPECT_THROW(NurvoFSHelper::OpenFromExternal("/etc/passwd"), std::invalid_argument);
}

}  // namespace
}  // namespace stalwyn::test
