#include "patching/meta/LayerVersion.h"

#include <gtest/gtest.h>

#include "PatchingTestSupport.h"
#include "patching/native/NativeFileSystem.h"

namespace stalwyn::test {
namespace {

class LayerVersionTest : public PatchingTest {};

const char* kBase =
    R"({"name":"main","version":1020300,"fromVersion":1010000,"branch":"b1","versionServers":["http://v1","http://v2"],"downloadServers":["http://d"]})";

std::string With(const std::string& change) {
    meta::Json doc = meta::Json::parse(kBase);
    meta::Json patch = meta::Json::parse(change);
    for (auto& [key, value] : patch.items()) {
        if (value.is_string() && value.get<std::string>() == "<drop>")
            doc.erase(key);
        else
            doc[key] = value;
    }
    return doc.dump();
}

TEST_F(LayerVersionTest, LoadsOrRefusesAsTheFileSays) {
    struct Case {
        std::string change;
        bool loads;
    };
    const std::vector<Case> cases = {
        {R"({})", true},
        {R"({"relocate":""})", true},
        {R"({"relocate":null})", true},
        {R"({"versionServers":[]})", true},
        {R"({"versionServers":"<drop>"})", false},
        {R"({"downloadServers":"<drop>"})", false},
        {R"({"name":""})", false},
        {R"({"name":"<drop>"})", false},
        {R"({"branch":"<drop>"})", false},
        {R"({"branch":""})", false},
        {R"({"fromVersion":"<drop>"})", false},
        {R"({"version":"<drop>"})", false},
        {R"({"version":-1})", false},
        {R"({"version":1.5})", false},
        {R"({"version":4294967296})", false},
        {R"({"version":4294967295})", true},
        {R"({"version":"1020300"})", false},
        {R"({"versionServers":[1]})", false},
        {R"({"subResources":"text"})", false},
        {R"({"subResources":{"a":"text"}})", false},
        {R"({"subResources":{"a":{"require":true}}})", true},
        {R"({"unknown":1})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        log_->Clear();
        auto version = LayerVersion::Load(With(c.change));
        EXPECT_EQ(version != nullptr, c.loads);
        if (!c.loads) {
            ASSERT_FALSE(log_->LinesOf("LayerVersion").empty());
            EXPECT_TRUE(log_->LinesOf("LayerVersion")[0].message.starts_with(
                "Load from jsonObject error. e = "));
        }
    }
    auto version = LayerVersion::Load(With(R"({"relocate":"r"})"));
    ASSERT_TRUE(version);
    EXPECT_EQ(version->Name, "main");
    EXPECT_EQ(version->Version(), 1020300u);
    EXPECT_EQ(version->FromVersion(), 1010000u);
    EXPECT_EQ(version->Branch(), "b1");
    EXPECT_EQ(version->VersionServers(), (std::vector<std::string>{"http://v1", "http://v2"}));
    EXPECT_EQ(version->Relocate(), "r");
    EXPECT_EQ(LayerVersion::Load(kBase)->Relocate(), "");
    EXPECT_FALSE(LayerVersion::Load("[1,2]"));
    EXPECT_FALSE(LayerVersion::Load("{not json"));
    EXPECT_TRUE(log_->Lines().back().message.starts_with("Load from jsonString error. e = "));
}

TEST_F(LayerVersionTest, ABadSubResourceEntryIsLeftOut) {
    auto version = LayerVersion::Load(With(
        R"({"subResources":{"z":{"require":true,"depends":["a"]},"bad":{"require":false},"a":{"require":false,"depends":[]},"n":null}})"));
    ASSERT_TRUE(version);
    ASSERT_EQ(version->SubResources().size(), 2u);
    EXPECT_EQ(version->SubResources()[0].first, "z") << "file order";
    EXPECT_EQ(version->SubResources()[0].second->Depends(), std::vector<std::string>{"a"});
    EXPECT_EQ(version->SubResources()[1].first, "a");
    const auto lines = log_->LinesOf("LayerVersion_SubResources");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].message.starts_with("Load from jsonObject error. e = "));
}

TEST_F(LayerVersionTest, VersionTexts) {
    EXPECT_EQ(LayerVersion::GetVersionString(0), "0.0.0");
    EXPECT_EQ(LayerVersion::GetVersionString(1020304), "1.2.3");
    EXPECT_EQ(LayerVersion::GetVersionString(1020399), "1.2.3");
    EXPECT_EQ(LayerVersion::GetVersionString(4294967295u), "4294.96.72");
}

TEST_F(LayerVersionTest, SavesTheFileFormatAndReadsItBack) {
    LayerVersion version("main");
    version.SetVersions(1010000, 1020300);
    version.SetBranch("b1");
    version.AddVersionUrl("http://v");
    auto sub = std::make_shared<LayerVersion_SubResources>();
    sub->require = true;
    sub->depends = {"x", "y"};
    version.AddSubResource("角色", sub);
    const std::string path = Ext("main/version.json");
    NativeFileSystem::CreateDirectory(Ext("main"));
    auto out = NativeFileSystem::OpenOStream(path);
    ASSERT_TRUE(version.Save(out.get()));
    EXPECT_EQ(out->handle(), -1) << "Save closes the stream";
    EXPECT_EQ(ReadFile(path),
              "\xEF\xBB\xBF{\n"
              "  \"name\": \"main\",\n"
              "  \"version\": 1020300,\n"
              "  \"fromVersion\": 1010000,\n"
              "  \"branch\": \"b1\",\n"
              "  \"versionServers\": [\n"
              "    \"http://v\"\n"
              "  ],\n"
              "  \"downloadServers\": [],\n"
              "  \"relocate\": \"\",\n"
              "  \"subResources\": {\n"
              "    \"角色\": {\n"
              "      \"require\": true,\n"
              "      \"depends\": [\n"
              "        \"x\",\n"
              "        \"y\"\n"
              "      ]\n"
              "    }\n"
              "  }\n"
              "}");
    auto in = NativeFileSystem::OpenIStream(path);
    auto back = LayerVersion::Load(in.get());
    EXPECT_EQ(in->handle(), -1) << "Load closes the stream";
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJObject(), version.ToJObject());

    // No sub-resources: no member; a stream past position 0: no byte-order mark.
    LayerVersion plain("sub");
    plain.SetBranch("b");
    auto second = NativeFileSystem::OpenOStream(Ext("plain.json"));
    const std::vector<uint8_t> lead{' '};
    second->Write(lead, 0, 1);
    ASSERT_TRUE(plain.Save(second.get()));
    const std::string text = ReadFile(Ext("plain.json"));
    EXPECT_EQ(text.substr(0, 2), " {");
    EXPECT_EQ(text.find("subResources"), std::string::npos);
    EXPECT_FALSE(plain.Save(nullptr));
    EXPECT_FALSE(LayerVersion::Load(static_cast<Stream*>(nullptr)));
}

TEST_F(LayerVersionTest, SavingToAClosedStreamFails) {
    NativeFileSystem::CreateDirectory(Ext());
    auto out = NativeFileSystem::OpenOStream(Ext("x.json"));
    ASSERT_TRUE(out);
    out->Dispose();
    LayerVersion version("main");
    EXPECT_FALSE(version.Save(out.get()));
    ASSERT_FALSE(log_->LinesOf("LayerVersion").empty());
    EXPECT_TRUE(log_->LinesOf("LayerVersion")[0].message.starts_with(
        "save json to versionmeta error. e = "));
}

TEST_F(LayerVersionTest, StreamLoaderTakesFilesWithOrWithoutTheMark) {
    WriteFile(Ext("bom.json"), std::string("\xEF\xBB\xBF") + kBase);
    WriteFile(Ext("plain.json"), kBase);
    WriteFile(Ext("empty.json"), "");
    WriteFile(Ext("array.json"), "[]");
    EXPECT_TRUE(LayerVersion::Load(NativeFileSystem::OpenIStream(Ext("bom.json")).get()));
    EXPECT_TRUE(LayerVersion::Load(NativeFileSystem::OpenIStream(Ext("plain.json")).get()));
    EXPECT_FALSE(LayerVersion::Load(NativeFileSystem::OpenIStream(Ext("empty.json")).get()));
    EXPECT_FALSE(LayerVersion::Load(NativeFileSystem::OpenIStream(Ext("array.json")).get()));
}

}  // namespace
}  // namespace stalwyn::test

namespace stalwyn::test {
namespace {

// A stream that takes fewer bytes than it is given without saying so, like a full disk under the
// native output stream's short write.
class ShortWriteStream : public Stream {
public:
    bool CanRead() const override { return false; }
    bool CanSeek() const override { return true; }
    bool CanWrite() const override { return !closed; }
    int64_t Length() const override { return int64_t(bytes.size()); }
    int64_t Position() const override { return int64_t(bytes.size()); }
    void SetPosition(int64_t) override {}
    void Flush() override {}
    int64_t Seek(int64_t, SeekOrigin) override { return Position(); }
    void SetLength(int64_t) override {}
    int32_t Read(std::span<uint8_t>, int32_t, int32_t) override { return 0; }
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override {
        const int32_t taken = std::min(count, 10);
        bytes.insert(bytes.end(), buffer.begin() + offset, buffer.begin() + offset + taken);
    }
    std::vector<uint8_t> bytes;
    bool closed = false;

protected:
    void Dispose(bool) override { closed = true; }
};

TEST_F(LayerVersionTest, AShortWriteIsAFailedSave) {
    LayerVersion version("main");
    version.SetBranch("b1");
    ShortWriteStream stream;
    EXPECT_FALSE(version.Save(&stream));
    EXPECT_TRUE(stream.closed);
    ASSERT_FALSE(log_->LinesOf("LayerVersion").empty());
    EXPECT_TRUE(log_->LinesOf("LayerVersion")[0].message.starts_with(
        "save json to versionmeta error. e = "));
}

}  // namespace
}  // namespace stalwyn::test
