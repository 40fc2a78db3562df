/*
 * Steps a typing effect over laid-out text and counts, mesh by mesh, the vertices that show.
 * Starting the effect hides the vertices, each successful print reveals the next glyph in the main
 * mesh or in whichever sub-mesh holds it, and a false return means that nothing more was typed.
 * Layout rebuilds happen in between: those that keep the glyphs in their batches let typing go on,
 * the others end it. The tests share the fixture's layout but make their own effect.
 */
#include <random>

#include "LayoutFixture.h"
#include "platform/ui/text/TypingEffect.h"

namespace stalwyn::test {
namespace {

using TypingFallbackTest = FallbackLayoutTest;

// Hidden vertices are collapsed to the origin, so a vertex counts as shown when it lies away from
// it. The limit applies to the squared length and corresponds to a distance of about 0.00001.
size_t ShownCount(const ui::MeshGraphics& g) {
    size_t n = 0;
    for (const auto& v : g.mesh().vertices) n += (v.x * v.x + v.y * v.y + v.z * v.z) >= 9.99999944e-11f;
    return n;
}

TEST_F(TypingFallbackTest, GlyphAndItsOverlaysAppearTogether) {
    auto f = Format(32);
    f.underline = f.strikethrough = true;
    layout.SetFormat(f);
    layout.SetHtml(true);
    layout.SetText("A");
    ui::TypingEffect typing(layout);
    typing.Start();
    // The main mesh, the glyph batch and the overlay batch. The main mesh counts even though "A"
    // puts no glyph in it.
    ASSERT_EQ(typing.meshCount(), 3u);
    EXPECT_EQ(ShownCount(Sub(1).graphics()), 0u);
    EXPECT_EQ(ShownCount(Sub(0).graphics()), 0u);
    EXPECT_TRUE(typing.Print());
    EXPECT_EQ(ShownCount(Sub(0).graphics()), 4u);
    // Underline and strikethrough take 12 vertices each, and both must appear in the same step as
    // the glyph's own 4.
    EXPECT_EQ(ShownCount(Sub(1).graphics()), 24u);
    EXPECT_FALSE(typing.Print());
    EXPECT_FALSE(typing.IsTypingIn());
}

TEST_F(TypingFallbackTest, LayoutChangesCancelSafely) {
    layout.SetHtml(true);
    layout.SetText("AA");
    ui::TypingEffect typing(layout);
    typing.Start();
    EXPECT_TRUE(typing.IsTypingIn());
    Build("[b]A[/b][i]A[/i]");
    EXPECT_FALSE(typing.IsTypingIn());
    EXPECT_EQ(layout.activeSubMeshCount(), 2);

    // Same parsed text, another mapping.
    Build("[b]A[/b][i]A[/i][b]A[/b][i]A[/i]");
    typing.Start();
    EXPECT_TRUE(typing.Print());
    EXPECT_TRUE(typing.Print());
    // The parsed text is "AAAA" both times, but the styles go from b, i, b, i to b, b, i, i.
    // Comparing the text alone would miss this, and typing would go on with glyphs assigned to the
    // wrong meshes.
    Build("[b]AA[/b][i]AA[/i]");
    EXPECT_FALSE(typing.IsTypingIn());
    EXPECT_EQ(Sub(0).toRendererChars().size(), 2u);
    EXPECT_EQ(Sub(1).toRendererChars().size(), 2u);

    typing.Start();
    Build("");
    EXPECT_FALSE(typing.IsTypingIn());
    EXPECT_EQ(layout.activeSubMeshCount(), 0);
    // The sub text field outlives the empty text and is merely hidden, which is why it can still
    // be asked for here.
    EXPECT_FALSE(Sub(0).visible());
}

TEST_F(TypingFallbackTest, CancelShowsEverythingAfterTheNextRebuild) {
    layout.SetText("MAMA");
    ui::TypingEffect typing(layout);
    typing.Start();
    EXPECT_TRUE(typing.Print());
    typing.Cancel();
    // Cancel is followed by an update before counting, as the full vertices are expected back only
    // after the rebuild.
    layout.UpdateMesh();
    EXPECT_EQ(ShownCount(layout.graphics()), layout.graphics().mesh().vertices.size());
    // Two "A" glyphs of 4 vertices each; the two "M" glyphs are in the main mesh.
    EXPECT_EQ(ShownCount(Sub(0).graphics()), 8u);
}

TEST_F(TypingFallbackTest, PositionOnlyRebuildMovesRevealedVertices) {
    layout.SetText("MA");
    ui::TypingEffect typing(layout);
    typing.Start();
    EXPECT_TRUE(typing.Print());  // M
    // Vertex 0 belongs to the "M" just revealed, so it already holds a real position rather than
    // the hidden one.
    const auto before = layout.graphics().mesh().vertices[0];
    layout.SetSize(2000, 500);
    // Aligning to the bottom of a taller field moves every glyph but keeps each in its batch, so
    // typing must continue.
    layout.verticalAlign = ui::VertAlignType::Bottom;
    layout.SetChanged();
    layout.SetMeshDirty();
    layout.UpdateMesh();
    ASSERT_TRUE(typing.IsTypingIn());
    // The revealed glyph must take its new position; putting back vertices remembered from the
    // start would leave it at the old place. The "A" not yet typed has to stay hidden through the
    // same rebuild.
    EXPECT_NE(layout.graphics().mesh().vertices[0], before);
    EXPECT_EQ(ShownCount(layout.graphics()), 4u);
    EXPECT_EQ(ShownCount(Sub(0).graphics()), 0u);
    EXPECT_TRUE(typing.Print());
    EXPECT_EQ(ShownCount(Sub(0).graphics()), 4u);
}

TEST_F(TypingFallbackTest, WhiteSpaceAndPause) {
    layout.SetText("M M");
    ui::TypingEffect typing(layout);
    typing.Start();
    EXPECT_EQ(typing.totalTimes(), 2);
    typing.Pause();
    // False while paused does not mean the end: nothing is revealed, and typing continues after
    // Resume.
    EXPECT_FALSE(typing.Print());
    EXPECT_EQ(ShownCount(layout.graphics()), 0u);
    typing.Resume();
    EXPECT_TRUE(typing.Print());
    EXPECT_EQ(ShownCount(layout.graphics()), 4u);
    EXPECT_TRUE(typing.Print());
    // The space has 4 vertices of its own but no step: it appears with the "M" after it, so the
    // count goes from 4 to 4 + 4 + 4 = 12.
    EXPECT_EQ(ShownCount(layout.graphics()), 12u);
    EXPECT_FALSE(typing.Print());
}

TEST_F(TypingFallbackTest, RichTextInAnEngineDynamicFont) {
    // Replaces the fixture's fallback chain with another kind of font, to show that typing styled
    // text also starts there.
    layout.SetFont(std::make_shared<DynamicFont>("Fixed", FixedSource("Fixed")));
    layout.SetHtml(true);
    layout.SetText("[b]A[/b][i]B[/i][u]C[/u]");
    ui::TypingEffect typing(layout);
    typing.Start();
    EXPECT_TRUE(typing.Print());
}

TEST_F(TypingFallbackTest, RandomTextRevealsEverythingExactlyOnce) {
    // The fixed seed gives the same texts on every run, and the trace below names the text that
    // failed.
    std::mt19937 rng(99);
    const std::vector<std::string> pieces{"A", "M", " ", "[b]A[/b]", "[i]M[/i]", "[u]AM[/u]", "[s]A[/s]",
                                          "[color=#00FF00]A[/color]", "\xE4\xB8\x80", "\n"};
    for (int round = 0; round < 60; ++round) {
        std::string text;
        const int n = int(1 + rng() % 25);
        for (int k = 0; k < n; ++k) text += pieces[rng() % pieces.size()];
        auto f = Format(32);
        f.underline = rng() % 3 == 0;
        layout.SetFormat(f);
        layout.SetHtml(true);
        layout.SetText(text);
        SCOPED_TRACE(text);
        ui::TypingEffect typing(layout);
        typing.Start();
        int steps = 0;
        size_t shown = 0;
        while (typing.Print()) {
            ++steps;
            size_t now = ShownCount(layout.graphics());
            // The layout is reused between rounds, so only active sub-meshes are counted; fields
            // left hidden by a longer earlier text must not add to the sum.
            for (int k = 0; k < layout.activeSubMeshCount(); ++k) now += ShownCount(Sub(size_t(k)).graphics());
            // Each successful step must reveal at least one vertex, so white space may not use up
            // a step by itself.
            EXPECT_GT(now, shown);
            shown = now;
            // At most 25 pieces of two visible characters make far fewer steps than this; the
            // bound stops a Print that never returns false.
            ASSERT_LT(steps, 1000);
        }
        // The last call reveals trailing white space before it ends typing.
        shown = ShownCount(layout.graphics());
        for (int k = 0; k < layout.activeSubMeshCount(); ++k) shown += ShownCount(Sub(size_t(k)).graphics());
        // The final call that returned false is not in steps, even if it revealed trailing white
        // space.
        EXPECT_EQ(steps, typing.totalTimes());
        // After the last step every vertex of every mesh shows.
        EXPECT_EQ(shown, [&] {
            size_t total = layout.graphics().mesh().vertices.size();
            for (int k = 0; k < layout.activeSubMeshCount(); ++k) total += Sub(size_t(k)).graphics().mesh().vertices.size();
            return total;
        }());
    }
}

}  // namespace
}  // namespace stalwyn::test
