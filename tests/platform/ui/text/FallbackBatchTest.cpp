// Batch keys, format snapshots, colour snapshots and the sub text field's mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "FixedTestFont.h"
#include "platform/ui/text/TextFallbackBatch.h"
#include "platform/ui/text/TextSubTextField.h"

namespace stalwyn::test {
namespace {

using ui::TextFallbackBatchKey;
using ui::TextFormat;

TextFormat Sized(int size, Color color) {
    TextFormat f;
    f.size = size;
    f.color = color;
    return f;
}

TEST(FallbackBatchKeyTest, ColourIsNotPartOfTheKey) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    const TextFallbackBatchKey a(17, Sized(24, red), 1, 0, false), b(17, Sized(24, green), 1, 0, false);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a.Equals(TextFallbackBatchKey(17, Sized(30, red), 1, 0, false)));
    auto effects = Sized(24, red);
    effects.outline = 0.2f;
    effects.shadowOffset = {1, 2};
    EXPECT_FALSE(a.Equals(TextFallbackBatchKey(17, effects, 1, 0, false)));
    EXPECT_FALSE(a.Equals(TextFallbackBatchKey(17, Sized(24, red), 1, 0, true)));
    // Geometry from the glyph's format, draw state from the root format.
    auto root = Sized(12, red);
    root.outline = 0.3f;
    const TextFallbackBatchKey split(17, Sized(24, red), root, 1, 0, false);
    EXPECT_EQ(split.size, 24);
    EXPECT_EQ(split.outline, 0.3f);
}

TEST(FallbackBatchKeyTest, EqualKeysHashEquallyAndNanKeysEqualThemselves) {
    std::mt19937 rng(5);
    const float specials[] = {0.0f, -0.0f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(), 1.5f};
    auto pick = [&] { return specials[rng() % 6]; };
    for (int round = 0; round < 2000; ++round) {
        TextFormat f;
        f.size = int(rng() % 3);
        f.bold = rng() % 2;
        f.outline = pick();
        f.outlineColor = {pick(), pick(), 0, 1};
        f.shadowOffset = {pick(), pick()};
        f.faceDilate = pick();
        TextFormat g = f;
        // The other zero and the other NaN: still the same key.
        auto flip = [](float v) { return v == 0 ? -v : (std::isnan(v) ? -v : v); };
        g.outline = flip(f.outline);
        g.shadowOffset = {flip(f.shadowOffset.x), flip(f.shadowOffset.y)};
        const TextFallbackBatchKey a(3, f, pick(), pick(), false), b(3, g, a.fontSizeScale, a.shearAmount, false);
        EXPECT_TRUE(a.Equals(a));
        ASSERT_TRUE(a.Equals(b));
        EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    }
}

TEST(FallbackBatchKeyTest, SnapshotsAreValueCopies) {
    TextFormat f = Sized(31, {1, 0, 0, 1});
    f.bold = true;
    f.outline = 0.25f;
    f.outlineColor = {0, 0, 1, 1};
    f.shadowOffset = {2, 3};
    f.faceDilate = 0.15f;
    f.gradientColor = std::array<Color, 4>{Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}, Color{1, 1, 0, 1}};
    f.underline = true;
    const ui::TextFallbackFormatSnapshot snapshot(f, 1.25f, 7);
    const auto colors = ui::TextFallbackVertexColorSnapshot::Capture(f);
    f.size = 12;
    f.bold = false;
    f.outline = 0;
    f.gradientColor.reset();
    TextFormat restored;
    restored.letterSpacing = 9;
    snapshot.Restore(restored);
    EXPECT_EQ(restored.size, 31);
    EXPECT_TRUE(restored.bold);
    EXPECT_EQ(restored.outline, 0.25f);
    EXPECT_EQ(restored.letterSpacing, 9);
    EXPECT_EQ(restored.color, (Color{1, 1, 1, 1}));
    EXPECT_FALSE(restored.underline);
    EXPECT_EQ(snapshot.fontSizeScale, 1.25f);
    EXPECT_EQ(colors.bottomLeft, (ui::Color32{0, 255, 0, 255}));
    EXPECT_EQ(colors.topLeft, (ui::Color32{255, 0, 0, 255}));
    EXPECT_EQ(colors.topRight, (ui::Color32{0, 0, 255, 255}));
    EXPECT_EQ(colors.bottomRight, (ui::Color32{255, 255, 0, 255}));
}

/// A font that draws one quad per glyph entry and `perLine` vertices per line entry.
class QuadFont : public FixedTestFont {
public:
    using FixedTestFont::DrawGlyph;
    using FixedTestFont::DrawLine;
    int perLine = 12;
    int DrawGlyph(const font::TextCharacter*, float x, float y, std::vector<Vector3>& v, std::vector<Vector2>& uv,
                  std::vector<Vector2>& uv2, std::vector<ui::Color32>& col,
                  const ui::TextFallbackVertexColorSnapshot& c) override {
        for (int k = 0; k < 4; ++k) v.push_back({x + 1, y + 1, 0});
        uv.resize(v.size());
        uv2.resize(v.size());
        col.insert(col.end(), {c.bottomLeft, c.topLeft, c.topRight, c.bottomRight});
        return 4;
    }
    int DrawLine(float x, float y, float, int, int, std::vector<Vector3>& v, std::vector<Vector2>& uv,
                 std::vector<Vector2>& uv2, std::vector<ui::Color32>& col, ui::Color32 color) override {
        for (int k = 0; k < perLine; ++k) v.push_back({x + 1, y + 1, 0});
        uv.resize(v.size());
        uv2.resize(v.size());
        col.resize(v.size(), color);
        return perLine;
    }
};

TEST(SubTextFieldTest, EntriesCleanUpAndClear) {
    ui::TextSubTextField sub(nullptr);
    auto font = std::make_shared<QuadFont>();
    sub.ConfigureBatch(font, TextFallbackBatchKey(1, TextFormat{}, 1, 0, true), ui::TextFallbackFormatSnapshot(TextFormat{}, 1, 0));
    EXPECT_EQ(sub.AddToRendererLine(0, 0, 0, 10, 20, {}), 0);
    EXPECT_EQ(sub.AddToRendererLine(1, 0, 0, 10, 20, {}), 1);
    EXPECT_EQ(sub.toRendererChars()[0].type, ui::SubMeshDrawType::Underline);
    EXPECT_EQ(sub.toRendererChars()[1].type, ui::SubMeshDrawType::Strikethrough);
    sub.ForceUpdateMesh();
    EXPECT_EQ(sub.graphics().mesh().vertices.size(), 24u);
    EXPECT_EQ(sub.graphics().mesh().triangles.size(), 36u);
    sub.CleanUp();
    EXPECT_EQ(sub.graphics().mesh().vertices.size(), 24u);
    sub.Clear();
    EXPECT_TRUE(sub.graphics().mesh().vertices.empty());
}

TEST(SubTextFieldTest, MeshCapKeepsEntriesHonest) {
    ui::TextSubTextField sub(nullptr);
    auto font = std::make_shared<QuadFont>();
    font->perLine = 30000;
    sub.ConfigureBatch(font, TextFallbackBatchKey(), ui::TextFallbackFormatSnapshot());
    for (int k = 0; k < 3; ++k) sub.AddToRendererLine(0, 0, 0, 10, 20, {});
    sub.ForceUpdateMesh();
    EXPECT_EQ(sub.graphics().mesh().vertices.size(), 65000u);
    EXPECT_EQ(sub.graphics().mesh().colors.size(), 65000u);
    int claimed = 0;
    for (const auto& e : sub.toRendererChars()) claimed += e.vertCount;
    EXPECT_EQ(claimed, 65000);
    EXPECT_EQ(sub.toRendererChars()[2].vertCount, 5000);
}

}  // namespace
}  // namespace stalwyn::test
