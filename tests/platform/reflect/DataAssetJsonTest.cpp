// Data-asset documents: every field kind they can set, the default name, and the documents that
// must create nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ScriptableObject.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/DataAssetJson.h"
#include "platform/reflect/EnumBuilder.h"

namespace stalwyn::test {
namespace {

// Parses data-asset documents with DataAssetJson::Parse and checks the object made or the error
// thrown. RegisterTypes describes a data class with one field per kind, and Parse finds it by the
// document's "type" and fills it from "fields". Its second argument is the asset's location, which
// supplies the default name and appears as the file in errors. The enum leaves a gap between its
// values, so reading "Multiply" as a position in the list would give 1 and not the 2 it stands
// for.
enum class Blend { Add = 0, Multiply = 2 };

// The initial values differ from those in the test document, so a field that was skipped would
// show.
class TintCurve : public engine::ScriptableObject {
public:
    bool loop = false;
    // Holds -128 to 127, so the document with 300 must be refused and not wrapped to 44.
    int8_t layer = 0;
    Blend blend = Blend::Add;
    double duration = 0;
    std::string label;
    Vector3 offset{0.0f};
    Color tint;
    Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<float> keys;
    // A reference to another object. It is registered like the rest, yet a data-asset document may
    // not set it, even to null.
    std::shared_ptr<engine::Object> other;
    // Being const makes the registered field read-only, and a document that sets it is refused.
    const int version = 1;
};

// Derives from Object but not from ScriptableObject, so its type name is known to the registry and
// must still be refused as a data asset.
class PlainObject : public engine::Object {
public:
    PlainObject() : Object("plain") {}
};

// Both tests call this, so either can run alone or first. The static's initializer runs once per
// process, which keeps the classes from being registered a second time.
void RegisterTypes() {
    static const bool once = [] {
        reflect::EnsureRegistered();
        // The registered name differs from the C++ name. Documents use just the value names, such
        // as "Multiply".
        reflect::Enum<Blend>("DataAssetBlend")
            .Value("Add", Blend::Add)
            .Value("Multiply", Blend::Multiply);
        reflect::Class<TintCurve>("TintCurve")
            .Base<engine::Object>()
            .Field("loop", &TintCurve::loop)
            .Field("layer", &TintCurve::layer)
            .Field("blend", &TintCurve::blend)
            .Field("duration", &TintCurve::duration)
            .Field("label", &TintCurve::label)
            .Field("offset", &TintCurve::offset)
            .Field("tint", &TintCurve::tint)
            .Field("turn", &TintCurve::turn)
            .Field("keys", &TintCurve::keys)
            .Field("other", &TintCurve::other)
            .Field("version", &TintCurve::version);
        reflect::Class<PlainObject>("DataAssetPlainObject").Base<engine::Object>();
        return true;
    }();
    (void)once;
}

TEST(DataAssetJson, SetsEveryKindOfField) {
    RegisterTypes();
    // The document has no "name", so the asset is named after the last part of its location:
    // "assets/res/fx/fadein" gives "fadein".
    auto asset = reflect::DataAssetJson::Parse(R"({"type": "TintCurve", "fields": {
        "loop": true, "layer": -3, "blend": "Multiply", "duration": 0.25, "label": "fade",
        "offset": [1, 2, 3], "tint": [0.5, 0.25, 0], "turn": [0, 0, 0, 1], "keys": [0, 0.5, 1]}})",
                                               "assets/res/fx/fadein");
    // The cast gives null if Parse made another class, and the ASSERT then stops the test before
    // the fields are read.
    auto curve = std::dynamic_pointer_cast<TintCurve>(asset);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->name(), "fadein");
    EXPECT_TRUE(curve->loop);
    EXPECT_EQ(curve->layer, -3);
    EXPECT_EQ(curve->blend, Blend::Multiply);
    EXPECT_EQ(curve->duration, 0.25);
    EXPECT_EQ(curve->label, "fade");
    EXPECT_EQ(curve->offset, Vector3(1, 2, 3));
    // Three numbers are enough for a colour; alpha becomes 1.
    EXPECT_EQ(curve->tint, (Color{0.5f, 0.25f, 0, 1}));
    // The document lists x, y, z, w and the constructor takes w first.
    EXPECT_EQ(curve->turn, Quaternion(1, 0, 0, 0));
    EXPECT_EQ(curve->keys, (std::vector<float>{0, 0.5f, 1}));

    // A name in the document wins over the location, and "fields" may be left out.
    auto named = reflect::DataAssetJson::Parse(R"({"type": "TintCurve", "name": "Fade In"})", "x");
    EXPECT_EQ(named->name(), "Fade In");
}

TEST(DataAssetJson, RefusesDocumentsThatCannotBeMade) {
    RegisterTypes();
    // Each pair holds a document and the start of the place its error must name. Fields are given
    // by path, and list elements by index from 0, so the "a" in [0, "a"] is at fields.keys[1].
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "line"},
        {"[]", ""},
        {R"({"fields": {}})", "type"},
        {R"({"type": "NoSuchClass"})", "type"},
        {R"({"type": "DataAssetPlainObject"})", "type"},  // an object, but no data class
        {R"({"type": "TintCurve", "colour": 1})", "colour"},
        {R"({"type": "TintCurve", "name": 3})", "name"},
        {R"({"type": "TintCurve", "fields": []})", "fields"},
        {R"({"type": "TintCurve", "fields": {"missing": 1}})", "fields.missing"},
        {R"({"type": "TintCurve", "fields": {"version": 2}})", "fields.version"},
        {R"({"type": "TintCurve", "fields": {"layer": 300}})", "fields.layer"},
        {R"({"type": "TintCurve", "fields": {"layer": 1.5}})", "fields.layer"},
        {R"({"type": "TintCurve", "fields": {"blend": "Screen"}})", "fields.blend"},
        {R"({"type": "TintCurve", "fields": {"offset": [1, 2]}})", "fields.offset"},
        {R"({"type": "TintCurve", "fields": {"keys": [0, "a"]}})", "fields.keys[1]"},
        {R"({"type": "TintCurve", "fields": {"other": null}})", "fields.other"},
    };
    for (const auto& [text, place] : cases) {
        try {
            reflect::DataAssetJson::Parse(text, "assets/res/fx/bad");
            ADD_FAILURE() << "accepted " << text;
        } catch (const reflect::ContentError& e) {
            EXPECT_EQ(e.file(), "assets/res/fx/bad");
            // Compares a prefix, so the syntax row can ask for "line" without fixing the line and
            // column numbers.
            EXPECT_TRUE(e.place().starts_with(place)) << text << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace stalwyn::test
