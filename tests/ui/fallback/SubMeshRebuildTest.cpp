// A rebuild of a text field refills only the fallback sub-meshes whose glyphs changed: a change
// of main-font glyphs, or of another batch's glyphs, leaves a batch's mesh as it is, and every
// mesh ends as a fresh text field would draw it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FallbackFixture.h"
#include "platform/text/Utf16.h"
#include "platform/ui/text/TypingEffect.h"

namespace stalwyn::test {
namespace {

class SubMeshRebuildTest : public FallbackTest {
protected:
    void SetUp() override {
        FallbackTest::SetUp();
        // The main asset lacks "A", "Z" (the dynamic fallback adds them) and "Q" (held by an
        // intermediate static asset); all of them share one advance with the main glyphs.
        std::u32string mainChars;
        for (char32_t c = 0x20; c <= 0x7E; ++c)
            if (c != U'A' && c != U'Z' && c != U'Q') mainChars += c;
        mainChars += U'\u25A1';
        chain = Chain(1, mainChars);
        font::FixedAdvanceGlyphSource face;
        intermediate = MakeStaticFontAsset("Intermediate", face, U"Q", Params(chain.pair));
        chain.main->fallbackFontAssetTable->insert(chain.main->fallbackFontAssetTable->begin(), intermediate);
        font = RegisterMain(chain);
        staticFont = FontManager::GetOrCreateTextFont(intermediate);
        dynamicFont = FontManager::GetOrCreateTextFont(chain.dynamic);
    }

    void Configure(ui::TextLayout& layout, const std::string& text) {
        layout.SetFont(font);
        layout.SetFormat(Format(32));
        layout.SetSize(2000, 400);
        layout.SetHtml(true);
        layout.SetText(text);
    }

    /// Rebuild counts of the active sub-meshes drawn by `f`.
    std::vector<int> Rebuilds(ui::TextLayout& layout, const std::shared_ptr<TextFont>& f) {
        std::vector<int> counts;
        for (int k = 0; k < layout.activeSubMeshCount(); ++k) {
            auto& sub = layout.GetSubTextField(size_t(k));
            if (sub.font() == f) counts.push_back(sub.graphics().rebuildCount());
        }
        return counts;
    }

    /// Every mesh of `layout` holds what a fresh layout of the same text draws.
    void ExpectAsFresh(ui::TextLayout& layout) {
        ui::TextLayout fresh;
        Configure(fresh, text::Utf16ToUtf8(layout.text()));
        fresh.UpdateMesh();
        ASSERT_EQ(layout.activeSubMeshCount(), fresh.activeSubMeshCount());
        for (int k = -1; k < layout.activeSubMeshCount(); ++k) {
            SCOPED_TRACE(k);
            const auto& got = k < 0 ? layout.graphics().mesh() : layout.GetSubTextField(size_t(k)).graphics().mesh();
            const auto& want = k < 0 ? fresh.graphics().mesh() : fresh.GetSubTextField(size_t(k)).graphics().mesh();
            EXPECT_EQ(got.vertices, want.vertices);
            EXPECT_EQ(got.uvs, want.uvs);
            EXPECT_EQ(got.uvs2, want.uvs2);
            EXPECT_EQ(got.colors, want.colors);
            EXPECT_EQ(got.triangles, want.triangles);
            if (k >= 0) {
                const auto& a = layout.GetSubTextField(size_t(k)).toRendererChars();
                const auto& b = fresh.GetSubTextField(size_t(k)).toRendererChars();
                ASSERT_EQ(a.size(), b.size());
                for (size_t e = 0; e < a.size(); ++e) EXPECT_EQ(a[e].vertCount, b[e].vertCount);
            }
        }
    }

public:
    FixtureChain chain;
    std::shared_ptr<font::FontAsset> intermediate;
    std::shared_ptr<TextFont> font, staticFont, dynamicFont;
};

TEST_F(SubMeshRebuildTest, OnlyTheBatchesThatChangedAreRefilled) {
    struct Case {
        const char* name;
        std::string text;  // the text after the change
        std::function<void(ui::TextLayout&, SubMeshRebuildTest&)> change;
        bool staticRefilled, dynamicRefilled;
    };
    const std::string start = "Q MM A";
    auto setText = [](const std::string& t) {
        return [t](ui::TextLayout& l, SubMeshRebuildTest&) { l.SetText(t); };
    };
    const std::vector<Case> cases = {
        {"nothing but a new layout", start, [](ui::TextLayout& l, SubMeshRebuildTest&) { l.SetChanged(); }, false, false},
        {"a main glyph", "Q MN A", setText("Q MN A"), false, false},
        {"a dynamic glyph", "Q MM Z", setText("Q MM Z"), false, true},
        {"the static glyph's colour", "[color=#FF0000]Q[/color] MM A", setText("[color=#FF0000]Q[/color] MM A"), true,
         false},
        {"a glyph that moves the dynamic one", "Q MMM A", setText("Q MMM A"), false, true},
        {"every mesh marked dirty", start, [](ui::TextLayout& l, SubMeshRebuildTest&) { l.SetMeshDirty(); }, true, true},
        {"a glyph of the dynamic table edited",
         start,
         [](ui::TextLayout& l, SubMeshRebuildTest& t) {
             t.chain.dynamic->EditCharacter('A')->glyph->metrics.horizontalBearingX += 2;
             l.SetChanged();
         },
         false, true},
        {"the static mesh's vertices edited",
         start,
         [](ui::TextLayout& l, SubMeshRebuildTest& t) {
             for (int k = 0; k < l.activeSubMeshCount(); ++k) {
                 auto& sub = l.GetSubTextField(size_t(k));
                 if (sub.font() != t.staticFont) continue;
                 sub.graphics().SetVertices(std::vector<Vector3>(sub.graphics().mesh().vertices.size(), Vector3(0.0f)));
             }
             l.SetChanged();
         },
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::TextLayout layout;
        Configure(layout, start);
        layout.UpdateMesh();
        ASSERT_EQ(layout.activeSubMeshCount(), 2);
        const auto staticBefore = Rebuilds(layout, staticFont);
        const auto dynamicBefore = Rebuilds(layout, dynamicFont);
        ASSERT_EQ(staticBefore.size(), 1u);
        ASSERT_EQ(dynamicBefore.size(), 1u);
        const int mainBefore = layout.graphics().rebuildCount();

        c.change(layout, *this);
        layout.UpdateMesh();

        EXPECT_EQ(layout.text(), text::Utf8ToUtf16(c.text));
        EXPECT_EQ(layout.graphics().rebuildCount(), mainBefore + 1);
        const auto staticAfter = Rebuilds(layout, staticFont);
        const auto dynamicAfter = Rebuilds(layout, dynamicFont);
        ASSERT_EQ(staticAfter.size(), 1u);
        ASSERT_EQ(dynamicAfter.size(), 1u);
        EXPECT_EQ(staticAfter[0] != staticBefore[0], c.staticRefilled);
        EXPECT_EQ(dynamicAfter[0] != dynamicBefore[0], c.dynamicRefilled);
        ExpectAsFresh(layout);
        // The edit of the shared dynamic table must not leak into the next case.
        if (std::string(c.name) == "a glyph of the dynamic table edited")
            chain.dynamic->EditCharacter('A')->glyph->metrics.horizontalBearingX -= 2;
    }
}

// While a typing effect hides vertices, a rebuild that keeps its batches still leaves the hidden
// sub-mesh vertices hidden, and cancelling brings every glyph back.
TEST_F(SubMeshRebuildTest, TypingOverAKeptSubMeshShowsEverythingWhenCancelled) {
    ui::TextLayout layout;
    Configure(layout, "Q MM A");
    layout.UpdateMesh();
    ui::TypingEffect typing(layout);
    typing.Start();
    ASSERT_TRUE(typing.Print());
    layout.SetChanged();
    layout.UpdateMesh();
    typing.Cancel();
    layout.UpdateMesh();
    ExpectAsFresh(layout);
}

}  // namespace
}  // namespace stalwyn::test
