// The mesh a layout builds: glyph quads at their pen positions, alignment, clipping, ellipsis,
// auto-size, character positions, outline and shadow copies and the vertex limit.
#include "LayoutFixture.h"
#include "platform/device/Console.h"

namespace stalwyn::test {
namespace {

// Lays short strings out over the fixed test font and compares the mesh and layout data with
// numbers worked out by hand. The helper hands format, size and text to the layout and forces a
// build, so a test changes the format or a layout switch first, then builds, then reads vertices,
// colours and character positions. Text starts 2 pixels inside the field, and y grows more
// negative downward. A quad's four vertices run bottom left, top left, top right, bottom right.
class MeshTest : public LayoutTest {
protected:
    // Setting an unchanged text does not rebuild, so SetChanged has to force it: the alignment
    // loop builds the same "AB" three times. The result refers to the layout's mesh, so a later
    // build can change what it shows.
    const ui::VertexBuffer& Build(const std::string& text, float width = 200, float height = 40) {
        layout.SetFormat(format);
        layout.SetSize(width, height);
        layout.SetChanged();
        layout.SetText(text);
        layout.graphics().UpdateMesh();
        return layout.graphics().mesh();
    }
};

TEST_F(MeshTest, GlyphQuadsSitOnTheBaseline) {
    const auto& mesh = Build("AB");
    ASSERT_EQ(mesh.vertices.size(), 8u);
    // Line y 2, baseline 20: pen y -22; the quad spans 4 below to 16 above it.
    EXPECT_EQ(mesh.vertices[0], Vector3(2, -26, 0));
    EXPECT_EQ(mesh.vertices[1], Vector3(2, -6, 0));
    EXPECT_EQ(mesh.vertices[2], Vector3(12, -6, 0));
    EXPECT_EQ(mesh.vertices[4], Vector3(12, -26, 0));
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    // Two 10-pixel glyphs plus 2 pixels on either side make 24; one 25-pixel line plus the same
    // margins makes 29.
    EXPECT_FLOAT_EQ(layout.textWidth(), 24.0f);
    EXPECT_FLOAT_EQ(layout.textHeight(), 29.0f);
}

TEST_F(MeshTest, AlignmentMovesThePen) {
    struct Case {
        ui::AlignType align;
        float x;
    };
    // The text is 24 wide in a field of 200, so 176 are free: centring moves the pen from 2 by 88
    // to 90, right alignment by 176 to 178.
    for (const Case c : {Case{ui::AlignType::Left, 2}, Case{ui::AlignType::Center, 90}, Case{ui::AlignType::Right, 178}}) {
        format.align = c.align;
        const auto& mesh = Build("AB");
        ASSERT_FALSE(mesh.vertices.empty());
        EXPECT_FLOAT_EQ(mesh.vertices[0].x, c.x) << int(c.align);
    }
}

TEST_F(MeshTest, VerticalAlignmentOffsetsTheText) {
    layout.verticalAlign = ui::VertAlignType::Middle;
    const auto& mesh = Build("A", 200, 49);  // text height 29: offset 10
    EXPECT_FLOAT_EQ(mesh.vertices[0].y, -36.0f);
}

TEST_F(MeshTest, GlyphsBeyondTheContentWidthAreClipped) {
    layout.EnableCharPositionSupport();
    // Width 30 leaves 26 for content: A and B end at 20, while C would end at 30.
    const auto& mesh = Build("ABCD", 30);
    EXPECT_EQ(mesh.vertices.size(), 8u);
    // A, B and the closing entry; clipped glyphs have none.
    EXPECT_EQ(layout.charPositions().size(), 3u);
}

TEST_F(MeshTest, EllipsisReplacesTheLastCharacterThatFits) {
    layout.autoSize = ui::AutoSizeType::Ellipsis;
    // Of the 30 pixels inside the margins, A and B take 20 and the ellipsis the last 10.
    const auto& mesh = Build("ABCDEF", 34);
    EXPECT_EQ(layout.ellipsisIndex(), 2);
    EXPECT_EQ(mesh.vertices.size(), 12u);  // A, B, …
    layout.autoSize = ui::AutoSizeType::None;
}

TEST_F(MeshTest, EllipsisEndsTheLastLineThatFitsTheHeight) {
    layout.autoSize = ui::AutoSizeType::Ellipsis;
    layout.wordWrap = true;
    // Lines of five 10-pixel characters, 25 high with spacing 3: two fit into 56 pixels.
    const auto& mesh = Build("ABCDEFGHIJKLMNOPQRST", 54, 60);
    ASSERT_GE(layout.lines().size(), 3u);
    // The index counts from the start of the text: five characters on the first line, then F, G
    // and H on the second. Two lines take 25 + 3 + 25 = 53 pixels; a third would need 81.
    EXPECT_EQ(layout.ellipsisIndex(), 5 + 3);
    EXPECT_EQ(mesh.vertices.size(), 9u * 4);  // A..H with the ellipsis in place of I
    layout.autoSize = ui::AutoSizeType::None;
    layout.wordWrap = false;
}

TEST_F(MeshTest, AutoSizeBothFollowsTheText) {
    layout.autoSize = ui::AutoSizeType::Both;
    Build("中文AB", 10, 10);
    EXPECT_FLOAT_EQ(layout.width(), 64.0f);
    EXPECT_FLOAT_EQ(layout.height(), 29.0f);
}

TEST_F(MeshTest, ShrinkScalesTheFontDown) {
    layout.autoSize = ui::AutoSizeType::Shrink;
    Build("ABCDEFGHIJ", 60, 40);  // 104 wide at full size
    EXPECT_LT(layout.fontSizeScale(), 1.0f);
    EXPECT_LE(layout.textWidth(), 60.0f);
}

TEST_F(MeshTest, CharacterPositionsCountVerticesAndFailedGlyphs) {
    layout.EnableCharPositionSupport();
    Build("A\uE000B");
    const auto& p = layout.charPositions();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].vertCount, 4);
    EXPECT_EQ(p[1].vertCount, 0);  // missing glyph: a position without vertices
    EXPECT_FLOAT_EQ(p[1].offsetX, 12.0f);
    // The missing glyph does not advance the pen, so B starts where it stood.
    EXPECT_FLOAT_EQ(p[2].offsetX, 12.0f);
    EXPECT_EQ(p[3].charIndex, 3);  // closing entry
}

TEST_F(MeshTest, UnderlineGoesToTheLastCharacter) {
    layout.EnableCharPositionSupport();
    format.underline = true;
    const auto& mesh = Build("AB");
    EXPECT_EQ(mesh.vertices.size(), 12u);
    // B carries its own quad and the single underline quad, 4 + 4, which spans both letters from x
    // 2 to 22.
    EXPECT_EQ(layout.charPositions()[1].vertCount, 8);
    EXPECT_FLOAT_EQ(mesh.vertices[8].x, 2.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[10].x, 22.0f);
}

TEST_F(MeshTest, OutlineAndShadowCopiesComeBeforeTheGlyphs) {
    format.outline = 1;
    format.shadowOffset = {2, 3};
    format.color = {1, 1, 1, 1};
    format.shadowColor = {0, 0, 1, 1};
    const auto& mesh = Build("A");
    ASSERT_EQ(mesh.vertices.size(), 24u);  // shadow, 4 outlines, glyph
    EXPECT_EQ(mesh.vertices[0], Vector3(4, -29, 0));  // shadow: (+2, -3)
    EXPECT_EQ(mesh.colors[0], (ui::Color32{0, 0, 255, 255}));
    EXPECT_EQ(mesh.vertices[20], Vector3(2, -26, 0));  // the glyph layer is last
    EXPECT_EQ(mesh.colors[20], (ui::Color32{255, 255, 255, 255}));
    EXPECT_EQ(mesh.triangles.size(), 36u);
}

TEST_F(MeshTest, TheMeshNeverExceedsTheVertexLimit) {
    std::vector<std::string> warnings;
    const auto id = engine::Console::Subscribe([&](const std::string& m, const std::string&, engine::LogType) {
        warnings.push_back(m);
    });
    // 16300 glyphs would need 65200 vertices; the limit leaves room for 16250 quads. The huge
    // width keeps clipping from cutting the text first.
    const auto& mesh = Build(std::string(16300, 'A'), 1e6f, 40);
    // The callback holds a reference to the local list, and a failing ASSERT returns from the test
    // at once, so it is removed before the checks.
    engine::Console::Unsubscribe(id);
    EXPECT_EQ(mesh.vertices.size(), 65000u);
    EXPECT_EQ(mesh.colors.size(), 65000u);
    EXPECT_EQ(mesh.triangles.size(), 65000u / 4 * 6);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Text is too large. A mesh may not have more than 65000 vertices.");
}

TEST_F(MeshTest, RichTextSpansChangeSizeAndColour) {
    layout.SetHtml(true);
    layout.EnableCharPositionSupport();
    const auto& mesh = Build("A<size=40>B</size>[color=#FF0000]C[/color]");
    EXPECT_EQ(layout.parsedText(), u"ABC");
    ASSERT_EQ(mesh.vertices.size(), 12u);
    EXPECT_EQ(layout.charPositions()[1].width, 20);      // B at size 40
    EXPECT_FLOAT_EQ(mesh.vertices[8].x, 32.0f);           // C after A (10) and B (20)
    EXPECT_EQ(mesh.colors[8], (ui::Color32{255, 0, 0, 255}));
    EXPECT_EQ(layout.lines()[0].baseline, 40);            // the larger span sets the baseline
}

TEST_F(MeshTest, InlineImagesTakeRoomAndAreReported) {
    layout.SetHtml(true);
    layout.EnableCharPositionSupport();
    const auto& mesh = Build("A[img=30x10]ui://pkg/icon[/img]B");
    EXPECT_EQ(mesh.vertices.size(), 8u);
    ASSERT_EQ(layout.images().size(), 1u);
    EXPECT_EQ(layout.images()[0].src, "ui://pkg/icon");
    EXPECT_FLOAT_EQ(layout.images()[0].x, 12.0f);
    EXPECT_EQ(layout.charPositions()[1].imgIndex, 1);
    // The image adds no vertices but advances the pen by its width: 2 + 10 + 30 = 42, where B's
    // quad begins.
    EXPECT_FLOAT_EQ(mesh.vertices[4].x, 42.0f);
}

TEST_F(MeshTest, SettingTheSameTextDoesNotRebuild) {
    Build("AB");
    const int builds = layout.graphics().rebuildCount();
    layout.SetText("AB");
    EXPECT_FALSE(layout.graphics().UpdateMesh());
    EXPECT_EQ(layout.graphics().rebuildCount(), builds);
}

}  // namespace
}  // namespace stalwyn::test
