/*
 * Rebuilds a text layout whose main font lacks "A" and checks where glyphs and lines end up: "M"
 * in the layout's own mesh, "A" in a sub-mesh batch over the fallback's atlas, and lines that
 * touch fallback glyphs in overlay batches after the glyph batches. Build sets the text, redraws
 * and runs the fixture's invariants, so a test adds only what is special to its text. A format set
 * before Build is the base that the markup then changes. Sub(k) counts from zero, while the
 * sub-mesh indices stored in character positions count from one.
 */
#include <random>

#include "LayoutFixture.h"

namespace stalwyn::test {
namespace {

TEST_F(FallbackLayoutTest, ColourDoesNotSplitABatch) {
    Build("[color=#FF0000]A[/color][color=#00FF00]A[/color]");
    // ASSERT stops the test here, because Sub(0) below is only meaningful while a batch is active.
    ASSERT_EQ(layout.activeSubMeshCount(), 1);
    EXPECT_EQ(Sub(0).toRendererChars().size(), 2u);
    const auto& colors = Sub(0).graphics().mesh().colors;
    // Four vertices per glyph: the first "A" owns colours 0 to 3 and the second 4 to 7, so entries
    // 0 and 4 sample one vertex of each.
    ASSERT_EQ(colors.size(), 8u);
    EXPECT_EQ(colors[0], (ui::Color32{255, 0, 0, 255}));
    EXPECT_EQ(colors[4], (ui::Color32{0, 255, 0, 255}));
    EXPECT_EQ(Sub(0).graphics().texture, chain.dynamic->atlasTextures->front());
    EXPECT_TRUE(layout.graphics().mesh().vertices.empty());
}

// Lines measured before a table change are drawn with the glyphs the tables hold when drawing:
// "A" baked into the main asset after measuring is drawn by the main mesh, not by a batch.
TEST_F(FallbackLayoutTest, DrawingAfterATableChangeUsesTheCurrentGlyphs) {
    Build("MA");
    ASSERT_EQ(layout.activeSubMeshCount(), 1);
    layout.SetText("AM");
    (void)layout.textWidth();  // measured now, drawn later
    // The glyph of "M" stands in for "A"; which shape is drawn does not matter, only which asset
    // supplies it.
    font::Glyph glyph = chain.main->FindCharacter(u'M')->glyph.value();
    chain.main->AddCharacter(u'A', glyph);
    // The text has not changed since it was measured, so the redraw has to be requested
    // explicitly.
    layout.SetMeshDirty();
    layout.UpdateMesh();
    CheckInvariants();
    EXPECT_EQ(layout.activeSubMeshCount(), 0);
    EXPECT_EQ(layout.graphics().mesh().vertices.size(), 8u);
}

// The same markup under another base format is parsed again: its spans take the new base.
TEST_F(FallbackLayoutTest, ABaseFormatChangeReachesEverySpan) {
    const std::string text = "[b]M[/b]M[u]M[/u]";
    Build(text);
    ui::TextFormat red = Format(32);
    red.color = {1, 0, 0, 1};
    layout.SetFormat(red);
    Build(text);
    const auto& colors = layout.graphics().mesh().colors;
    // Three glyphs of four vertices give the first 12 colours; the underline adds more behind
    // them, hence "at least".
    ASSERT_GE(colors.size(), 12u);
    for (size_t k = 0; k < 12; ++k) EXPECT_EQ(colors[k], (ui::Color32{255, 0, 0, 255})) << k;
}

// Batches are keyed by how a glyph is shaped, so bold, size and italic each open one, unlike
// colour.
TEST_F(FallbackLayoutTest, GeometryAndSpecialStyleSplitBatches) {
    Build("[b]A[/b][size=42]A[/size][i]A[/i]");
    ASSERT_EQ(layout.activeSubMeshCount(), 3);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(Sub(k).toRendererChars().size(), 1u);
    EXPECT_TRUE(Sub(0).batchKey().bold);
    EXPECT_EQ(Sub(1).batchKey().size, 42);
    EXPECT_TRUE(Sub(2).batchKey().italic);
    Build("A[sup]A[/sup][sub]A[/sub]");
    EXPECT_EQ(layout.activeSubMeshCount(), 3);
}

TEST_F(FallbackLayoutTest, RootDrawStateReachesTheBatch) {
    auto f = Format(32);
    f.outline = 0.25f;
    f.outlineColor = {1, 0, 0, 1};
    f.outlineSoftness = 0.15f;
    f.shadowOffset = {2, 3};
    f.shadowColor = {0, 0, 1, 1};
    f.underlaySoftness = 0.2f;
    f.faceDilate = 0.1f;
    layout.SetFormat(f);
    // The "A" takes its size and weight from the markup but its outline, shadow and dilation from
    // the root format, so the batch key must hold 42 and not the base size of 32.
    Build("M[size=42][b][color=#00FF00]A[/color][/b][/size]");
    ASSERT_EQ(layout.activeSubMeshCount(), 1);
    const auto& key = Sub(0).batchKey();
    EXPECT_EQ(key.size, 42);
    EXPECT_TRUE(key.bold);
    // Exact comparison works because 0.25 has an exact binary form; the material values below use
    // the tolerant check.
    EXPECT_EQ(key.outline, 0.25f);
    EXPECT_EQ(key.shadowOffset, Vector2(2, 3));
    const auto& p = Sub(0).graphics().properties;
    EXPECT_TRUE(p.HasKeyword("OUTLINE_ON"));
    EXPECT_TRUE(p.HasKeyword("UNDERLAY_ON"));
    EXPECT_FLOAT_EQ(p.GetFloat("_OutlineWidth"), 0.25f);
    EXPECT_FLOAT_EQ(p.GetFloat("_OutlineSoftness"), 0.15f);
    EXPECT_FLOAT_EQ(p.GetFloat("_UnderlaySoftness"), 0.2f);
    EXPECT_FLOAT_EQ(p.GetFloat("_FaceDilate"), 0.1f);
    EXPECT_EQ(p.colors.at("_OutlineColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(p.colors.at("_UnderlayColor"), (Color{0, 0, 1, 1}));
}

TEST_F(FallbackLayoutTest, LinesOverFallbackGlyphsMoveToOverlays) {
    auto f = Format(32);
    f.underline = f.strikethrough = true;
    layout.SetFormat(f);
    Build("A");
    ASSERT_EQ(layout.activeSubMeshCount(), 2);
    EXPECT_FALSE(Sub(0).batchKey().lineOverlay);
    EXPECT_TRUE(Sub(1).batchKey().lineOverlay);
    // Line quads are textured from the main font even though the glyph under them comes from the
    // fallback atlas.
    EXPECT_EQ(Sub(1).batchKey().textureInstanceId, font->mainTexture->GetInstanceID());
    const auto& lines = Sub(1).toRendererChars();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].type, ui::SubMeshDrawType::Underline);
    EXPECT_EQ(lines[1].type, ui::SubMeshDrawType::Strikethrough);
    // Each line is drawn as three quads, so underline and strikethrough take 2 * 12 = 24 vertices.
    EXPECT_EQ(Sub(1).graphics().mesh().vertices.size(), 24u);
    const auto& p0 = layout.charPositions()[0];
    // Positions count sub-meshes from one: 1 is Sub(0) with the glyph, 2 is Sub(1) with the lines.
    EXPECT_EQ(p0.subIndex, 1);
    EXPECT_EQ(p0.drawLineSubIndex, 2);
    EXPECT_EQ(p0.drawLineSubStartCharIndex, 0);
    EXPECT_EQ(p0.drawLineCount, 2);
    EXPECT_TRUE(layout.graphics().mesh().vertices.empty());

    // A mixed line moves its whole underline; the owner loses the line's vertices.
    f.strikethrough = false;
    layout.SetFormat(f);
    Build("MA");
    // Only the four vertices of "M" stay in the main mesh; the 12 of the underline are gone from
    // it and are recorded in the pending line instead.
    EXPECT_EQ(layout.graphics().mesh().vertices.size(), 4u);
    EXPECT_EQ(layout.charPositions()[1].vertCount, 0);
    EXPECT_EQ(layout.charPositions()[1].drawLineCount, 1);
    ASSERT_EQ(layout.pendingFallbackLines().size(), 1u);
    EXPECT_EQ(layout.pendingFallbackLines()[0].mainVertexCount, 12);
}

// The differing sizes give two glyph batches and the two underline runs give two overlays, four in
// all. Position values 3 and 4 therefore mean Sub(2) and Sub(3).
TEST_F(FallbackLayoutTest, UnderlineRunsSplitAtSizeAndColour) {
    Build("[u][color=#FF0000]A[/color][size=40][color=#00FF00]A[/color][/size][/u]");
    ASSERT_EQ(layout.activeSubMeshCount(), 4);
    EXPECT_TRUE(Sub(2).batchKey().lineOverlay);
    EXPECT_TRUE(Sub(3).batchKey().lineOverlay);
    EXPECT_EQ(layout.charPositions()[0].drawLineSubIndex, 3);
    EXPECT_EQ(layout.charPositions()[1].drawLineSubIndex, 4);
    EXPECT_EQ(Sub(2).graphics().mesh().colors[0], (ui::Color32{255, 0, 0, 255}));
    EXPECT_EQ(Sub(3).graphics().mesh().colors[0], (ui::Color32{0, 255, 0, 255}));
}

TEST_F(FallbackLayoutTest, RebuildsReuseAndHideSubTextFields) {
    Build("[b]A[/b][i]A[/i]A");
    EXPECT_EQ(layout.activeSubMeshCount(), 3);
    // Sub text fields outlive the batches they served; the same count at the end shows that the
    // last build reused them instead of adding children.
    const size_t children = layout.subTextFieldCount();
    auto f = Format(32);
    f.underline = f.strikethrough = true;
    layout.SetFormat(f);
    Build("MMM");
    EXPECT_EQ(layout.activeSubMeshCount(), 0);
    // With no fallback glyph in the line the underline and strikethrough stay in the main mesh, so
    // it exceeds the 12 vertices of three glyphs.
    EXPECT_GE(layout.graphics().mesh().vertices.size(), 13u);
    layout.SetFormat(Format(32));
    Build("M");
    EXPECT_EQ(layout.activeSubMeshCount(), 0);
    Build("");
    EXPECT_EQ(layout.activeSubMeshCount(), 0);
    EXPECT_TRUE(layout.graphics().mesh().vertices.empty());
    Build("[b]A[/b][i]A[/i]A");
    EXPECT_EQ(layout.activeSubMeshCount(), 3);
    EXPECT_EQ(layout.subTextFieldCount(), children);
}

TEST_F(FallbackLayoutTest, ClippedFallbackGlyphStillHoldsItsBatch) {
    // The width of 4 + 16 * 3 = 52 has room for the three "M" but not for the "A", which is
    // clipped yet still reserves its batch.
    layout.SetSize(4 + 16 * 3, 60);
    Build("MMMA");
    EXPECT_EQ(layout.activeSubMeshCount(), 1);
    EXPECT_TRUE(Sub(0).toRendererChars().empty());
}

TEST_F(FallbackLayoutTest, SameTextTwiceRebuildsOnce) {
    Build("MA", false);
    const int before = layout.graphics().rebuildCount();
    // Build is avoided here because it marks the mesh dirty and would force the rebuild whose
    // absence is being checked.
    layout.SetText("MA");
    layout.UpdateMesh();
    EXPECT_EQ(layout.graphics().rebuildCount(), before);
}

TEST_F(FallbackLayoutTest, FieldWithoutATextFontRoutesNothing) {
    // A DynamicFont replaces the text font, so there is no fallback chain to route glyphs or lines
    // through.
    layout.SetFont(std::make_shared<DynamicFont>("Fixed", FixedSource("Fixed")));
    auto f = Format(32);
    f.underline = true;
    layout.SetFormat(f);
    Build("MA");
    EXPECT_EQ(layout.activeSubMeshCount(), 0);
    EXPECT_TRUE(layout.pendingFallbackLines().empty());
}

TEST_F(FallbackLayoutTest, RandomRichTextKeepsTheInvariants) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(1234);
    const std::vector<std::string> open{"[b]", "[i]", "[u]", "[s]", "[size=20]", "[size=44]", "[color=#FF0000]", "[sup]", "[sub]"};
    // Parallel to the opening tags: entry t closes entry t, which is why "[/size]" appears twice.
    // A new tag needs an entry at the same place in both lists.
    const std::vector<std::string> close{"[/b]", "[/i]", "[/u]", "[/s]", "[/size]", "[/size]", "[/color]", "[/sup]", "[/sub]"};
    const std::vector<std::string> chars{"A", "M", " ", "\xE4\xB8\x80", "\n", "\x01", "\t", "[br]"};
    for (int round = 0; round < 150; ++round) {
        std::string text;
        // Zero to 29 pieces, so the empty text is a possible input too.
        const int n = int(rng() % 30);
        for (int k = 0; k < n; ++k) {
            const unsigned r = rng() % 10;
            if (r < 2) {
                const size_t t = rng() % open.size();
                text += open[t] + chars[rng() % chars.size()] + close[t];
            } else {
                // About four pieces in five are untagged, which mixes plain runs between the
                // styled ones.
                text += chars[rng() % chars.size()];
            }
        }
        auto f = Format(int(16 + rng() % 30));
        f.underline = rng() % 3 == 0;
        f.strikethrough = rng() % 4 == 0;
        layout.SetFormat(f);
        layout.wordWrap = rng() % 2 == 0;
        layout.SetSize(float(40 + rng() % 400), float(30 + rng() % 200));
        // Word wrap is set by plain assignment, so the layout is told explicitly that its input
        // changed.
        layout.SetChanged();
        // Adds the generated markup to a failure message, since the round number alone would not
        // show it.
        SCOPED_TRACE(text);
        Build(text);
    }
}

}  // namespace
}  // namespace stalwyn::test
