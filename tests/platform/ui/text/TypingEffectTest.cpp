// The typing effect over one mesh: hiding, revealing one visible character per step with the
// white space before it, following a rebuild of the same layout and cancelling on a new one.
#include "LayoutFixture.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/ui/text/TypingEffect.h"
#include "support/EngineFixture.h"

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

TEST_F(TypingTest, PrintWhilePausedDoesNothing) {
    layout.SetText("AB");
    ui::TypingEffect typing(layout);
    typing.Start();
    typing.Pause();
    EXPECT_FALSE(typing.Print());
    EXPECT_EQ(Visible(layout.graphics().mesh()), 0u);
    typing.Resume();
    EXPECT_TRUE(typing.Print());
    EXPECT_TRUE(typing.IsTypingIn());
    EXPECT_EQ(Visible(layout.graphics().mesh()), 4u);
}

class TypingRoutineTest : public EngineTest {
protected:
    class Host : public engine::Component {};
};

TEST_F(TypingRoutineTest, PrintAllWaitsThroughAPause) {
    auto font = std::make_shared<FixedTestFont>();
    ui::TextLayout layout;
    layout.SetFont(font);
    layout.SetSize(200, 40);
    layout.SetText("ABC");
    auto node = engine::Node::Create("typing");
    auto host = node->AddComponent<Host>();
    auto typing = std::make_unique<ui::TypingEffect>(layout);
    typing->Start();
    typing->PrintAll(0.4f, *host);
    EXPECT_EQ(Visible(layout.graphics().mesh()), 4u);  // the first step runs at once
    typing->Pause();
    Step(60, 0.1f);
    EXPECT_EQ(Visible(layout.graphics().mesh()), 4u);
    EXPECT_TRUE(typing->started());
    typing->Resume();
    Step(20, 0.1f);
    EXPECT_EQ(Visible(layout.graphics().mesh()), 12u);
    EXPECT_FALSE(typing->started());
    // A routine left running ends by itself when its effect goes.
    typing->Start();
    typing->PrintAll(0.4f, *host);
    typing.reset();
    Step(10, 0.1f);
}

}  // namespace
}  // namespace stalwyn::test
