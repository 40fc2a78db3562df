// The font registry: names and their normalisation, resolution order, the default-font and
// built-in fall-backs, text fonts per asset, and Clear.
#include "FontsFixture.h"
#include "platform/text/Utf16.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/text/TextSettings.h"

namespace stalwyn::test {
namespace {

// Checks how font names turn into font objects and what becomes of those fonts when the registry
// is cleared or an atlas is rebuilt. Most tests register a font, look it up by name and compare
// pointers, since sharing one instance is the point. The later ones lay out text and count mesh
// vertices, four to a glyph quad. Registry, default font name and content scale are static state,
// which the tests set as they need, while CountingFont records how often a font is disposed.
class CountingFont : public ui::BaseFont {
public:
    explicit CountingFont(std::string n) { name = std::move(n); }
    void Dispose() override { ++disposed; }
    int disposed = 0;
};

// Builds a small static asset: point size 32, one 256 x 256 atlas and a single character, 'M'.
// Text meant to draw from this asset itself therefore has to consist of 'M'.
std::shared_ptr<font::FontAsset> MainAsset(const std::string& name) {
    auto asset = std::make_shared<font::FontAsset>(name);
    asset->faceInfo.pointSize = 32;
    asset->atlasTextures.emplace(1, std::make_shared<font::AtlasTexture>(256, 256, font::TextureFormat::Alpha8, false));
    asset->AddCharacter('M', font::Glyph{});
    return asset;
}

using FontManagerTest = FontsTest;

TEST_F(FontManagerTest, NamesNormaliseAndMapToTheirEngineDynamicFonts) {
    struct Case {
        const char* name;
        const char* normalised;
        const char* dynamic;  // nullptr: none
    };
    // The "(1)" suffix is removed for SourceHanSansCN_Medium but kept for Font_SongNew, so it is
    // not a general stripping rule. Names that already end in _EngineDynamic or _DynamicFallback
    // have no dynamic counterpart, which keeps a suffix from being added twice.
    for (const Case c : {Case{"SourceHanSansCN_Medium(1)", "SourceHanSansCN_Medium", "SourceHanSansCN_Medium_EngineDynamic"},
                         Case{"Font_SongNew", "Font_SongNew", "Font_SongNew_EngineDynamic"},
                         Case{"Font_SongNew(1)", "Font_SongNew(1)", nullptr},
                         Case{"UnconfiguredFont", "UnconfiguredFont", nullptr},
                         Case{"SourceHanSansCN_Medium_EngineDynamic", "SourceHanSansCN_Medium_EngineDynamic", nullptr},
                         Case{"SourceHanSansCN_Medium_DynamicFallback", "SourceHanSansCN_Medium_DynamicFallback", nullptr},
                         Case{"", "", nullptr}}) {
        EXPECT_EQ(FontManager::NormalizeFontName(c.name), c.normalised) << c.name;
        // Declared inside the loop so that a name found for one case cannot pass for the result of
        // the next.
        std::optional<std::string> dynamic;
        EXPECT_EQ(FontManager::TryGetEngineDynamicFontName(c.name, dynamic), c.dynamic != nullptr) << c.name;
        if (c.dynamic) { EXPECT_EQ(dynamic, c.dynamic); }
        else EXPECT_FALSE(dynamic);
    }
    // A match at the end of a longer name is enough, but the dynamic counterpart of the same font
    // must not count as a distance-field font.
    EXPECT_TRUE(FontManager::IsSdfFontName("x_Font_SongNew"));
    EXPECT_FALSE(FontManager::IsSdfFontName("Font_SongNew_EngineDynamic"));
    EXPECT_FALSE(FontManager::IsSdfFontName(""));
}

TEST_F(FontManagerTest, DynamicFallbackNamesResolveToTheDefaultFontAndStayUnregistered) {
    auto song = FontManager::RegisterTextFont(MainAsset("Font_SongNew"), "");
    ui::TextSettings::defaultFont() = "Font_SongNew";
    EXPECT_EQ(FontManager::GetFont("Font_SongNew_DynamicFallback"), song);
    // The lookup answers with the default font without storing the name, unlike other unknown
    // names, which become aliases.
    EXPECT_EQ(FontManager::registry().count("Font_SongNew_DynamicFallback"), 0u);
    // With no usable default name, "Arial": the built-in face.
    ui::TextSettings::defaultFont() = "";
    auto arial = FontManager::GetFont("SourceHanSansCN_Medium_DynamicFallback");
    ASSERT_TRUE(std::dynamic_pointer_cast<DynamicFont>(arial));
    EXPECT_EQ(arial->name, "Arial");
    EXPECT_EQ(FontManager::registry().count("SourceHanSansCN_Medium_DynamicFallback"), 0u);
}

TEST_F(FontManagerTest, TextFontsAreSharedPerAsset) {
    auto asset = MainAsset("Font_SongNew");
    // One call gives the asset two registry names, its own and the alias, both leading to the same
    // wrapper.
    auto wrapper = FontManager::RegisterTextFont(asset, "Alias");
    EXPECT_EQ(FontManager::GetFont("Font_SongNew"), wrapper);
    EXPECT_EQ(FontManager::GetFont("Alias"), wrapper);
    EXPECT_EQ(FontManager::GetOrCreateTextFont(asset), wrapper);
    std::shared_ptr<ui::BaseFont> found;
    // The result is false because the font found is not a dynamic one, yet the out parameter still
    // receives it. Callers must go by the return value, not by whether the pointer is set.
    EXPECT_FALSE(FontManager::TryGetRegisteredDynamicFont("Font_SongNew", found));
    EXPECT_EQ(found, wrapper);
    // Fallback assets get wrappers without a registry name.
    auto fallback = MainAsset("Font_SongNew_DynamicFallback");
    EXPECT_NE(FontManager::GetOrCreateTextFont(fallback), nullptr);
    EXPECT_EQ(FontManager::registry().count("Font_SongNew_DynamicFallback"), 0u);
    // Two wrappers are cached, one for the main asset and one for the fallback, though only the
    // first has names in the registry.
    EXPECT_EQ(FontManager::textFontCacheSize(), 2u);
    // A destroyed asset gives nothing.
    auto gone = MainAsset("Gone");
    // The shared pointer stays non-null after this call, so a plain null test would not notice
    // that the asset is destroyed.
    engine::Object::DestroyImmediate(gone);
    EXPECT_EQ(FontManager::RegisterTextFont(gone, "Gone"), nullptr);
    EXPECT_EQ(FontManager::registry().count("Gone"), 0u);
}

TEST_F(FontManagerTest, RegisteredEngineDynamicFontsAreFound) {
    auto dynamic = std::make_shared<DynamicFont>("Font_SongNew_EngineDynamic", FixedEngineFont());
    FontManager::RegisterFont(dynamic);
    std::shared_ptr<ui::BaseFont> found;
    EXPECT_TRUE(FontManager::TryGetRegisteredDynamicFont("Font_SongNew_EngineDynamic", found));
    EXPECT_EQ(found, dynamic);
    // `found` still holds the font from the lookup before, so the null check below proves that a
    // miss clears it.
    EXPECT_FALSE(FontManager::TryGetRegisteredDynamicFont("Nothing", found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(FontManagerTest, UnknownNamesBecomeAliasesOfTheDefaultFont) {
    auto song = FontManager::RegisterTextFont(MainAsset("Font_SongNew"), "");
    ui::TextSettings::defaultFont() = "Font_SongNew";
    EXPECT_EQ(FontManager::GetFont("NoSuchFontAnywhere"), song);
    // The unknown name is stored with the default font, so registering the default under another
    // name later does not change what this name gives.
    EXPECT_EQ(FontManager::registry().at("NoSuchFontAnywhere"), song);
}

TEST_F(FontManagerTest, BuiltinAndOperatingSystemFontsLoadAsDynamicFonts) {
    auto fixed = FontManager::GetFont("StalwynFixed.ttf");
    ASSERT_TRUE(std::dynamic_pointer_cast<DynamicFont>(fixed));
    // The second lookup must return the same object; a new one would bring its own atlas.
    EXPECT_EQ(FontManager::GetFont("StalwynFixed.ttf"), fixed);
    // The names in a comma-separated list are alternatives: the first does not exist, so the font
    // comes from the second. This needs DejaVu Sans Mono on the machine running the test.
    auto os = FontManager::GetFont("NoSuchFontAnywhere, DejaVu Sans Mono");
    auto dynamic = std::dynamic_pointer_cast<DynamicFont>(os);
    ASSERT_TRUE(dynamic);
    EXPECT_EQ(dynamic->nativeFont()->source().familyName(), "DejaVu Sans Mono");
}

TEST_F(FontManagerTest, WithoutTheBuiltinFontAnUnknownNameFails) {
    font::BuiltinResources::Unregister(font::BuiltinResources::kBuiltinFontName);
    // Caught by hand rather than with EXPECT_THROW so that the message, which must name the
    // requested font, can be compared.
    try {
        FontManager::GetFont("NoSuchFontAnywhere");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Failed to load font 'NoSuchFontAnywhere'");
    }
}

TEST_F(FontManagerTest, ClearDisposesEachFontOnce) {
    auto a = std::make_shared<CountingFont>("A");
    // Registered under both "A" and "A2", so a Clear that disposed once per name would count 2.
    FontManager::RegisterFont(a, std::string("A2"));
    FontManager::Clear();
    EXPECT_EQ(a->disposed, 1);
    EXPECT_TRUE(FontManager::registry().empty());
    FontManager::RegisterFont(std::make_shared<CountingFont>("B"));
    EXPECT_EQ(FontManager::registry().size(), 1u);
    // Unregistering removes every name of that very font.
    auto c = std::make_shared<CountingFont>("C");
    FontManager::RegisterFont(c, std::string("C2"));
    // The registry holds "B", "C" and "C2" at this point. Removing the font takes both of its
    // names and leaves 1 entry.
    FontManager::UnregisterFont(c);
    EXPECT_EQ(FontManager::registry().size(), 1u);
}

TEST_F(FontManagerTest, ClearedDynamicFontsStopFollowingRebuilds) {
    auto native = FixedEngineFont();
    auto old = std::make_shared<DynamicFont>("Song_EngineDynamic", native);
    FontManager::RegisterFont(old);
    FontManager::Clear();
    // Read after Clear, so any later change could come only from a rebuild the disposed font still
    // follows.
    const int version = old->version;
    std::u16string many;
    for (char16_t c = 0x4E00; c < 0x4E00 + 400; ++c) many += c;
    // 400 distinct characters at size 64 outgrow the atlas and force a rebuild of the native font.
    native->RequestCharactersInTexture(many, 64);
    EXPECT_EQ(old->version, version);
    // Same name and same native font as the cleared one, so the layout below can reach it only
    // through the new registration.
    auto fresh = std::make_shared<DynamicFont>("Song_EngineDynamic", native);
    FontManager::RegisterFont(fresh);
    ui::TextLayout layout;
    ui::TextFormat f = Format(24);
    f.font = "Song_EngineDynamic";
    layout.SetFormat(f);
    layout.SetText("AB");
    layout.graphics().UpdateMesh();
    EXPECT_EQ(layout.font(), fresh);
    EXPECT_EQ(layout.graphics().mesh().vertices.size(), 8u);
    // A rebuild of the atlas makes the field rebuild with the font's current texture.
    EXPECT_FALSE(layout.RefreshIfFontRebuilt());
    for (char16_t c = 0x6000; c < 0x6000 + 900; ++c) many += c;
    // The string still holds the first 400 characters, so 1300 are requested, enough to rebuild
    // the atlas again.
    native->RequestCharactersInTexture(many, 64);
    EXPECT_TRUE(layout.RefreshIfFontRebuilt());
    layout.graphics().UpdateMesh();
    // The rebuilt mesh has texture coordinates for the new atlas, so the graphics must take the
    // font's current texture along with it.
    EXPECT_EQ(layout.graphics().texture, fresh->mainTexture);
    EXPECT_EQ(layout.graphics().mesh().vertices.size(), 8u);
    // A new content scale factor redraws a font that keeps crisp.
    ui::TextSettings::contentScaleFactor() = 2;
    EXPECT_TRUE(layout.RefreshIfFontRebuilt());
    layout.graphics().UpdateMesh();
    // Drawing records the new state; without that, each refresh would rebuild the mesh again.
    EXPECT_FALSE(layout.RefreshIfFontRebuilt());
    // Size 24 at a content scale of 2 is requested at 48 pixels.
    EXPECT_EQ(fresh->requestSize(), 48);
}

TEST_F(FontManagerTest, FieldsShareTheRegisteredDynamicFontAndItsTexture) {
    FontManager::RegisterTextFont(MainAsset("Font_SongNew"), "");
    FontManager::RegisterFont(std::make_shared<DynamicFont>("Font_SongNew_EngineDynamic", FixedEngineFont()));
    // Returns the layout itself, drawn once, so that several can be alive together while their
    // fonts and textures are compared.
    auto field = [](const std::string& font, const std::string& text, bool html) {
        auto layout = std::make_unique<ui::TextLayout>();
        ui::TextFormat f = Format(24);
        f.font = font;
        layout->SetFormat(f);
        layout->SetSize(400, 100);
        layout->SetHtml(html);
        layout->SetText(text);
        layout->graphics().UpdateMesh();
        return layout;
    };
    auto plain = field("Font_SongNew_EngineDynamic", "AB", false);
    auto rich = field("Font_SongNew_EngineDynamic", "[b]A[/b][i][u]B[/u][/i]", true);
    // Uses 'M' because it is the one character in the main asset.
    auto sdf = field("Font_SongNew", "M", false);
    EXPECT_EQ(plain->font(), rich->font());
    // Bold, italic and underline are applied within the same atlas, so markup must not lead to a
    // second texture.
    EXPECT_EQ(plain->graphics().texture, rich->graphics().texture);
    EXPECT_NE(sdf->graphics().texture, plain->graphics().texture);
    EXPECT_TRUE(std::dynamic_pointer_cast<TextFont>(sdf->font()));
    for (auto* l : {plain.get(), rich.get(), sdf.get()}) EXPECT_FALSE(l->graphics().mesh().vertices.empty());
    // The line break adds no quad: two glyphs of four vertices make 8.
    EXPECT_EQ(field("Font_SongNew_EngineDynamic", "A\nB", false)->graphics().mesh().vertices.size(), 8u);
    EXPECT_EQ(field("Font_SongNew_EngineDynamic", "A[br]B", true)->graphics().mesh().vertices.size(), 8u);
}

// Text fields through the registry with real FreeType metrics.
TEST_F(FontManagerTest, TextFieldsDrawWithTheBuiltinFace) {
    ui::TextSettings::defaultFont() = "Arial";
    // Returns only the vertex count, as the layout ends with the call. The format names no font,
    // so the default set above applies.
    auto draw = [](const std::string& text, bool html) {
        ui::TextLayout layout;
        layout.SetFormat(Format(24));
        layout.SetSize(400, 100);
        layout.SetHtml(html);
        layout.SetText(text);
        layout.graphics().UpdateMesh();
        return layout.graphics().mesh().vertices.size();
    };
    EXPECT_EQ(draw("AB", false), 8u);
    EXPECT_EQ(draw("A\nB", false), 8u);
    // 8 vertices for the two glyphs and 4 for the line make 12; the bold and italic tags add no
    // quads here.
    EXPECT_EQ(draw("[b]A[/b][br][i][u]B[/u][/i]", true), draw("AB", false) + 4);  // plus the underline

    ui::TextLayout layout;
    layout.SetFormat(Format(24));
    layout.SetSize(400, 100);
    layout.SetText("Hello iii WWW");
    // Turned on before the mesh is built, since the build is what fills in the character positions
    // read below.
    layout.EnableCharPositionSupport();
    layout.graphics().UpdateMesh();
    const auto& p = layout.charPositions();
    // The text has 13 characters. Index 6 is the first 'i' and index 10 the first 'W', so this
    // check also guards both reads.
    ASSERT_GE(p.size(), 13u);
    EXPECT_GT(p[10].width, p[6].width + 5);  // W is far wider than i: real metrics
    EXPECT_EQ(layout.graphics().texture, layout.font()->mainTexture);
}

}  // namespace
}  // namespace stalwyn::test
