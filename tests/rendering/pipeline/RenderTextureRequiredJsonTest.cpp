// The shader requirement table as content: its entries and flag forms, the errors that name the
// file, place and reason, and the file reading that falls back to an empty table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/device/Console.h"
#include "platform/reflect/ContentError.h"
#include "rendering/pipeline/RenderTextureRequiredJson.h"
#include "support/TempDir.h"

namespace stalwyn::test {
namespace {

using rendering::RenderTextureRequiredJson;

// Feeds JSON text to Parse and files to ReadFile and checks the resulting table. Parse throws a
// ContentError that carries the file, the place inside the document and the reason, while ReadFile
// logs that error and returns an empty table. Lookups go through the table itself, so trimming and
// flags are checked as its users see them.
TEST(RenderTextureRequiredJsonTest, EntriesTakeTheirShaderFlagsAndEffectMark) {
    // The list key must be spelled exactly like this, with "Texure", because unknown keys are
    // rejected.
    const auto table = RenderTextureRequiredJson::Parse(R"({"_RenderTexureRequiredByShaderList": [
        {"shaderName": "Game/Water", "required": ["OpaqueTexture", "DepthTexture"]},
        {"shaderName": " Game/Haze ", "required": 5, "isFXShader": true},
        {"shaderName": "Game/Plain"}]})",
                                                        "tables/required.json");
    // Without a "name" key the table takes the last part of the path; the check at the end shows
    // the key winning when it is there.
    EXPECT_EQ(table->name(), "required.json");
    ASSERT_EQ(table->renderTextureRequiredMap.size(), 3u);
    uint32_t flags = 0;
    EXPECT_TRUE(table->TryGetRequired("Game/Water", flags));
    EXPECT_EQ(flags, rendering::OpaqueTexture | rendering::DepthTexture);
    EXPECT_TRUE(table->TryGetRequired("Game/Haze", flags));  // names are trimmed
    // A number is taken as the bits themselves: 5 is 1 + 4, two flags.
    EXPECT_EQ(flags, rendering::OpaqueTexture | rendering::Distortion);
    EXPECT_TRUE(table->IsFxShader("Game/Haze"));
    EXPECT_TRUE(table->TryGetRequired("Game/Plain", flags));
    // The flags held 5 from the lookup before, so an entry without "required" really gives None
    // and not a leftover.
    EXPECT_EQ(flags, rendering::None);
    EXPECT_EQ(RenderTextureRequiredJson::Parse(R"({"name": "Builtin"})", "a.json")->name(), "Builtin");
}

TEST(RenderTextureRequiredJsonTest, AFaultyDocumentNamesThePlaceAndTheReason) {
    // The loop runs up to and including kMaxEntries, which makes one entry too many. An empty
    // object is valid as an entry, so the count is the sole fault.
    const std::string tooMany = [] {
        std::string s = R"({"_RenderTexureRequiredByShaderList": [)";
        for (size_t i = 0; i <= RenderTextureRequiredJson::kMaxEntries; ++i) s += i ? ",{}" : "{}";
        return s + "]}";
    }();
    struct Case {
        // The place is compared exactly, as a path with array indices; the reason only has to
        // occur within the message.
        std::string text, place, reason;
    };
    // One fault per document, so the place and reason are certain. The numbers sit just past or
    // well beyond a limit: 8 is the first value outside the three flag bits, and 300 characters
    // exceed the 256 allowed.
    const std::vector<Case> cases = {
        {"[]", "", "must be an object"},
        {R"({"entries": []})", "entries", "unknown key"},
        {R"({"name": 3})", "name", "expected a string"},
        {R"({"_RenderTexureRequiredByShaderList": {}})", "_RenderTexureRequiredByShaderList", "expected an array"},
        {R"({"_RenderTexureRequiredByShaderList": [3]})", "_RenderTexureRequiredByShaderList[0]", "expected an object"},
        {R"({"_RenderTexureRequiredByShaderList": [{"shader": "X"}]})", "_RenderTexureRequiredByShaderList[0].shader",
         "unknown key"},
        {R"({"_RenderTexureRequiredByShaderList": [{"required": ["Colour"]}]})",
         "_RenderTexureRequiredByShaderList[0].required[0]", "unknown flag 'Colour'"},
        {R"({"_RenderTexureRequiredByShaderList": [{"required": 8}]})", "_RenderTexureRequiredByShaderList[0].required",
         "from 0 to 7"},
        {R"({"_RenderTexureRequiredByShaderList": [{"isFXShader": 1}]})",
         "_RenderTexureRequiredByShaderList[0].isFXShader", "expected true or false"},
        {R"({"_RenderTexureRequiredByShaderList": [{"shaderName": ")" + std::string(300, 'a') + R"("}]})",
         "_RenderTexureRequiredByShaderList[0].shaderName", "longer than 256"},
        {tooMany, "_RenderTexureRequiredByShaderList", "more than 4096"},
    };
    for (const auto& c : cases) {
        // Names the failing case in the test output, cut to 80 characters because the oversized
        // document runs to thousands.
        SCOPED_TRACE(c.text.substr(0, 80));
        try {
            RenderTextureRequiredJson::Parse(c.text, "t.json");
            // Reached only if Parse did not throw, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const reflect::ContentError& e) {
            EXPECT_EQ(e.file(), "t.json");
            EXPECT_EQ(e.place(), c.place);
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(RenderTextureRequiredJsonTest, AMissingFileGivesAnEmptyTableAndABadOneIsLogged) {
    engine::Console::SetEchoToStderr(false);
    std::vector<std::string> console;
    // The callback holds a reference to the local vector, so the Unsubscribe at the end has to run
    // before that vector goes.
    const auto id = engine::Console::Subscribe(
        [&](const std::string& c, const std::string&, engine::LogType) { console.push_back(c); });
    TempDir dir;
    const auto missing = RenderTextureRequiredJson::ReadFile((dir.path() / "none.json").string());
    EXPECT_TRUE(missing->renderTextureRequiredMap.empty());
    // A missing file is a normal state and stays silent, unlike a faulty one.
    EXPECT_TRUE(console.empty());

    const auto bad = dir.path() / "bad.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before ReadFile opens it.
    std::ofstream(bad) << R"({"_RenderTexureRequiredByShaderList": [{"required": ["Colour"]}]})";
    EXPECT_TRUE(RenderTextureRequiredJson::ReadFile(bad.string())->renderTextureRequiredMap.empty());
    ASSERT_EQ(console.size(), 1u);
    // The log line joins the file name and the place, so the faulty entry can be found from the
    // console alone.
    EXPECT_NE(console[0].find("bad.json: _RenderTexureRequiredByShaderList[0].required[0]"), std::string::npos);

    const auto good = dir.path() / "good.json";
    std::ofstream(good) << R"({"_RenderTexureRequiredByShaderList": [{"shaderName": "Game/Water", "required": 1}]})";
    // Shows that the empty results above come from the missing and faulty files and not from
    // ReadFile as such.
    EXPECT_EQ(RenderTextureRequiredJson::ReadFile(good.string())->renderTextureRequiredMap.size(), 1u);
    engine::Console::Unsubscribe(id);
}

}  // namespace
}  // namespace stalwyn::test
