// Material documents: every value they set, the defaults, and the documents that create nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/reflect/ContentError.h"
#include "platform/render/MaterialJson.h"

namespace stalwyn::render {
namespace {

TEST(MaterialJson, ReadsShaderQueuePropertiesAndKeywords) {
    auto material = MaterialJson::Parse(R"({
        "shader": "Stalwyn/Character", "renderQueue": 2450, "keywords": ["_RIM", "_EMISSION"],
        "floats": {"_Cutoff": 0.5}, "colors": {"_Color": [1, 0, 0], "_Rim": [0, 0, 1, 0.5]},
        "vectors": {"_Tiling": [1, 2, 3, 4]}})",
                                        "assets/res/fx/glow");
    // The document has no name key, so the name is the last segment of the path passed in:
    // "assets/res/fx/glow" gives "glow".
    EXPECT_EQ(material->name(), "glow");
    EXPECT_EQ(material->shader(), "Stalwyn/Character");
    EXPECT_EQ(material->renderQueue, 2450);
    EXPECT_EQ(material->GetFloat("_Cutoff"), 0.5f);
    // A colour of three numbers gets alpha 1; the four-number _Rim keeps its own 0.5.
    EXPECT_EQ(material->GetColor("_Color"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(material->GetColor("_Rim"), (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(material->GetVector("_Tiling"), Vector4(1, 2, 3, 4));
    // Keywords come back sorted, not in document order: _RIM was written first but _EMISSION
    // leads.
    EXPECT_EQ(material->shaderKeywords(), (std::vector<std::string>{"_EMISSION", "_RIM"}));

    // An explicit name wins over the one taken from the path, and a missing renderQueue reads as
    // -1.
    auto plain = MaterialJson::Parse(R"({"shader": "Unlit", "name": "Plain"})", "glow");
    EXPECT_EQ(plain->name(), "Plain");
    EXPECT_EQ(plain->renderQueue, -1);
    EXPECT_TRUE(plain->shaderKeywords().empty());
}

TEST(MaterialJson, RefusesBadDocuments) {
    // Each pair is a document and the start of the place its error must report. Unknown keys such
    // as "texture" are refused, not skipped. Lengths count as well: a colour of two numbers and a
    // vector of three both fail.
    const std::pair<const char*, const char*> cases[] = {
        {"just text", "line"},
        {"[]", ""},
        {R"({"renderQueue": 1})", "shader"},
        {R"({"shader": 3})", "shader"},
        {R"({"shader": "s", "texture": {}})", "texture"},
        {R"({"shader": "s", "name": []})", "name"},
        {R"({"shader": "s", "renderQueue": 9000})", "renderQueue"},
        {R"({"shader": "s", "renderQueue": "x"})", "renderQueue"},
        {R"({"shader": "s", "floats": {"_A": "x"}})", "floats._A"},
        {R"({"shader": "s", "floats": [1]})", "floats"},
        {R"({"shader": "s", "colors": {"_C": [1, 0]}})", "colors._C"},
        {R"({"shader": "s", "vectors": {"_V": [1, 2, 3]}})", "vectors._V"},
        {R"({"shader": "s", "keywords": ["_A", 1]})", "keywords"},
    };
    for (const auto& [text, place] : cases) {
        try {
            MaterialJson::Parse(text, "assets/res/fx/bad");
            ADD_FAILURE() << "accepted " << text;
        } catch (const reflect::ContentError& e) {
            // The error carries the whole path as passed in, not the short name a material would
            // get from it.
            EXPECT_EQ(e.file(), "assets/res/fx/bad");
            // Only the beginning is compared, so a place that goes on into an element, such as an
            // index after "keywords", passes too.
            EXPECT_TRUE(e.place().starts_with(place)) << text << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace stalwyn::render
