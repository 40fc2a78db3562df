// The typing effect over one mesh: hiding, revealing one visible character per step with the
// white space before it, following a rebuild of the same layout and cancelling on a new one.
#include "LayoutFixture.h"
#include "platform/ui/text/TypingEffect.h"

namespace stalwyn::test {
namespace {

size_t Visible(const ui::VertexBuffer& mesh) {
    size_t n = 0;
    for (const auto& v : mesh.vertices)
        if (v != Vector3(0.0f)) ++n;
    return n;
}

class TypingTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        layout.SetSize(200, 40);
    }
};

TEST_F(TypingTest, WhiteSpaceComesWithTheNextCharacter) {
    layout.SetText("M M");
    ui::TypingEffect typing(layout);
    typing.Start();
    EXPECT_EQ(typing.totalTimes(), 2);
    EXPECT_EQ(Visible(layout.graphics().mesh()), 0u);
    EXPECT_TRUE(typing.Print());
    EXPECT_EQ(Visible(layout.graphics().mesh()), 4u);
    EXPECT_TRUE(typing.Print());
    EXPECT_EQ(Visible(layout.graphics().mesh()), 12u);  // the space's quad and the second M
    EXPECT_FALSE(typing.Print());
    EXPECT_FALSE(typing.started());
}

TEST_F(TypingTest, OutlineAndShadowLayersAreRevealedTogether) {
    format.outline = 1;
    format.shadowOffset = {1, 1};
    layout.SetFormat(format);
    layout.SetText("AB");
    ui::TypingEffect typing(layout);
    typing.Start();
    EXPECT_TRUE(typing.Print());
    EXPECT_EQ(Visible(layout.graphics().mesh()), 24u);  // one glyph in six layers
}

TEST_F(TypingTest, ASameLayoutRebuildKeepsTypingAndANewTextCancels) {
    layout.SetText("ABC");
    ui::TypingEffect typing(layout);
    typing.Start();
    typing.Print();
    // Same text and layout, new positions: revealed vertices move, hidden ones stay hidden.
    layout.verticalAlign = ui::VertAlignType::Bottom;
    layout.SetChanged();
    layout.graphics().UpdateMesh();
    EXPECT_TRUE(typing.started());
    EXPECT_EQ(Visible(layout.graphics().mesh()), 4u);
    EXPECT_FLOAT_EQ(layout.graphics().mesh().vertices[0].y, -37.0f);  // 11 pixels lower

    layout.SetText("XYZW");
    layout.graphics().UpdateMesh();
    EXPECT_FALSE(typing.started());
    EXPECT_TRUE(layout.graphics().meshDirty());
    layout.graphics().UpdateMesh();
    EXPECT_EQ(Visible(layout.graphics().mesh()), 16u);
}

}  // namespace
}  // namespace stalwyn::test
