// The whole chain over real FreeType glyphs: the configured pairs built from the installed
// Chinese face, Latin baked into the main asset, Chinese added by the dynamic fallback.
#include "LayoutFixture.h"
#include "platform/font/FontFiles.h"

namespace stalwyn::test {
namespace {

using RealFontChainTest = FallbackTest;

TEST_F(RealFontChainTest, ChineseInALatinMainFallsBackToTheCjkFace) {
    if (!font::FontFiles::FindFile("wqy-microhei.ttc")) GTEST_SKIP() << "the Chinese face is not installed";
    ASSERT_TRUE(RegisterConfiguredFontAssets());
    for (const auto& pair : TextFontFallbackContract::Pairs()) {
        auto main = font::BuiltinResources::Load<font::FontAsset>(pair.MainResourcePath);
        auto dyn = font::BuiltinResources::Load<font::FontAsset>(pair.FallbackResourcePath);
        EXPECT_FALSE(TextFontFallbackContract::HasErrors(TextFontFallbackContract::ValidatePair(pair, main, dyn)));
    }
    WidgetManager::initFont();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ui::TextSettings::defaultFont(), "Font_SongNew");

    ui::TextLayout layout;
    auto f = Format(28);
    f.font = "Font_SongNew";
    f.underline = true;
    layout.SetFormat(f);
    layout.SetSize(2000, 100);
    layout.EnableCharPositionSupport();
    layout.SetText("Hello 世界 ok");
    layout.UpdateMesh();
    // "Hello", " ", " ", "ok" from the main atlas (4 vertices each, the blanks too), the
    // underline over the line moves to an overlay batch because the line holds fallback glyphs.
    EXPECT_EQ(layout.graphics().mesh().vertices.size(), 9u * 4);
    ASSERT_EQ(layout.activeSubMeshCount(), 2);
    auto& glyphs = layout.GetSubTextField(0);
    auto& overlay = layout.GetSubTextField(1);
    EXPECT_FALSE(glyphs.batchKey().lineOverlay);
    EXPECT_EQ(glyphs.toRendererChars().size(), 2u);
    EXPECT_EQ(glyphs.graphics().mesh().vertices.size(), 8u);
    auto dyn = font::BuiltinResources::Load<font::FontAsset>("Fonts/Font_SongNew_DynamicFallback");
    EXPECT_EQ(glyphs.graphics().texture, dyn->atlasTextures->front());
    EXPECT_TRUE(dyn->HasCharacter(U'世'));
    EXPECT_TRUE(overlay.batchKey().lineOverlay);
    EXPECT_EQ(overlay.graphics().mesh().vertices.size(), 12u);
    const auto& positions = layout.charPositions();
    ASSERT_EQ(positions.size(), 12u);
    EXPECT_EQ(positions[6].subIndex, 1);
    EXPECT_EQ(positions[7].subIndex, 1);
    EXPECT_EQ(positions[10].drawLineSubIndex, 2);
}

}  // namespace
}  // namespace stalwyn::test
