// Cut-scene reveals: the puzzle's sort, rows and display modes, the cross fade's change-only
// writes and black list, and the typewriter.
#include <gtest/gtest.h>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/render/MeshRenderer.h"
#include "rendering/scene/CutSceneReveal.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace rendering;
using Pair = PV_RenderLayerSortCtrl::ParentChildPair;

class CutSceneRevealTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        // The callback writes into this fixture, so TearDown has to unsubscribe while the fixture
        // still exists.
        id_ = engine::Console::Subscribe([this](const std::string& c, const std::string&, engine::LogType) { console.push_back(c); });
    }
    void TearDown() override {
        engine::Console::Unsubscribe(id_);
        EngineTest::TearDown();
    }
    /// A puzzle of `count` pieces stacked downwards, each "_piece" node with a child renderer.
    std::shared_ptr<PV_RenderLayerSortCtrl> Puzzle(int count) {
        auto root = engine::Node::Create("Puzzle");
        // The root stays inactive until all pieces are in place. The control gathers its pieces
        // when the root is activated, so a piece added after that would be missed.
        root->SetActive(false);
        nodes.push_back(root);
        for (int i = 0; i < count; ++i) {
            auto piece = engine::Node::Create("_piece" + std::to_string(i), root);
            // Pieces are a full unit apart, well beyond what counts as close in the sort, so they
            // are ordered by height alone and piece 0 comes first.
            piece->setPosition({0, -float(i), 0});
            piece->AddComponent<render::MeshRenderer>();
            engine::Node::Create("art", piece)->AddComponent<render::MeshRenderer>();
        }
        auto ctl = root->AddComponent<PV_RenderLayerSortCtrl>();
        root->SetActive(true);
        return ctl;
    }
    std::vector<std::string> console;
    std::vector<std::shared_ptr<engine::Node>> nodes;

private:
    uint64_t id_ = 0;
};

TEST_F(CutSceneRevealTest, PiecesGroupIntoRowsOfTenAndElevenWithWarningsWhenShort) {
    // The console is cleared before the puzzle is built, since the warnings are printed while
    // Puzzle activates the root.
    console.clear();
    auto ctl = Puzzle(25);
    ASSERT_EQ(ctl->pieces().size(), 25u);
    // Rows take 10 and 11 pieces in turn. 25 pieces fill two rows with 21, and the third gets the
    // remaining 4 of its 10.
    ASSERT_EQ(ctl->rows().size(), 4u);  // 10, 11, 4 and the empty row where the pieces ran out
    EXPECT_EQ(ctl->rows()[0].size(), 10u);
    EXPECT_EQ(ctl->rows()[1].size(), 11u);
    EXPECT_EQ(ctl->rows()[2].size(), 4u);
    EXPECT_TRUE(ctl->rows()[3].empty());
    // The text says that too few pieces were collected, that the list holds 25, and that some may
    // therefore not be shown or hidden. The endings name the row, counted from 0: row 2 was not
    // filled and got 4 pieces, and row 3 is where the problem appeared again.
    const std::string head = "收集拼图碎片时，没有收集到足够的量，当前列表存在的碎片数量为：25。 这可能会导致部分碎片不会被控制显隐,此问题在这处理第：";
    ASSERT_GE(console.size(), 2u);
    EXPECT_EQ(console[0], head + "2行时出现，没有满行，当前问题行搜集到：4个碎片");
    EXPECT_EQ(console[1], head + "3行时出现");
}

TEST_F(CutSceneRevealTest, CloseHeightsSortByDepthAndOthersByHeight) {
    // A pair refers to its node weakly, so the node goes into the nodes list, or lock() would give
    // null in the checks below.
    auto make = [&](float y, float z) {
        auto n = engine::Node::Create("_p");
        nodes.push_back(n);
        n->setPosition({0, y, z});
        return Pair{n, {}, {}};
    };
    // Heights 0.05 apart count as equal, so the smaller depth, 2, comes first. In the next pair
    // they are 0.2 apart, so the greater height wins although its depth is larger.
    std::vector<Pair> close = {make(1.00f, 5), make(1.05f, 2)};
    PV_RenderLayerSortCtrl::SortPieces(close);
    EXPECT_EQ(close[0].ParentTransform.lock()->position().z, 2.0f);
    std::vector<Pair> apart = {make(1.00f, 2), make(1.20f, 5)};
    PV_RenderLayerSortCtrl::SortPieces(apart);
    EXPECT_FLOAT_EQ(apart[0].ParentTransform.lock()->position().y, 1.2f);
    // A chain of close heights is not a strict order; the sort still ends and keeps every piece.
    std::vector<Pair> chain;
    // Neighbouring heights differ by 0.06 but the outermost by 0.36, so two pieces can each be
    // close to a third and not to each other. Handing such a comparison to std::sort would be
    // undefined behaviour.
    for (int i = 0; i < 40; ++i) chain.push_back(make(0.06f * float(i % 7), float((i * 13) % 11)));
    PV_RenderLayerSortCtrl::SortPieces(chain);
    EXPECT_EQ(chain.size(), 40u);
}

TEST_F(CutSceneRevealTest, DisplayModesRevealPiecesAndRows) {
    auto ctl = Puzzle(25);
    ctl->ParentDelay = false;
    // True only if every child in the row is shown, so a false result says that at least one is
    // hidden, not that all are.
    auto childShown = [&](size_t row) {
        bool all = true;
        for (auto& p : ctl->rows()[row]) all = all && p.Child.lock()->enabled();
        return all;
    };
    ctl->DisplayModes = PV_RenderLayerSortCtrl::DisplayMode::OneByOne;
    ctl->ChildPercent = 0.0f;
    ctl->ParentPercent = 0.0f;
    Step();  // unchanged from the last written 0: nothing written yet
    // Any value other than the last one written triggers an update. This one is tiny, yet piece 0
    // is shown already, while piece 1 still waits.
    ctl->ChildPercent = 1e-9f;
    Step();
    EXPECT_TRUE(ctl->pieces()[0].Child.lock()->enabled());
    EXPECT_FALSE(ctl->pieces()[1].Child.lock()->enabled());

    ctl->DisplayModes = PV_RenderLayerSortCtrl::DisplayMode::TopToDonw;
    // 0.3 of 4 rows is 1.2, so the rows with index 0 and 1 are shown and row 2 is not.
    ctl->ChildPercent = 0.3f;  // 4 rows: rows 0 and 1
    Step();
    EXPECT_TRUE(childShown(0));
    EXPECT_TRUE(childShown(1));
    EXPECT_FALSE(childShown(2));

    ctl->DisplayModes = PV_RenderLayerSortCtrl::DisplayMode::TopAndDown;
    ctl->ChildPercent = 0.2f;  // 0.8 from the top, and rows from 4 - 0.8 - 1 = 2.2 up
    Step();
    EXPECT_TRUE(childShown(0));
    EXPECT_FALSE(childShown(1));
    EXPECT_FALSE(childShown(2));
    EXPECT_TRUE(childShown(3));
}

TEST_F(CutSceneRevealTest, TopAndDownWithNineRowsAtAFifthShowsTheOuterRows) {
    // Nine rows of 10 and 11 in turn hold 5 * 10 + 4 * 11 = 94 pieces. The other 26 are in no row,
    // and no tenth row is started for them.
    auto ctl = Puzzle(120);  // more than nine rows' worth: exactly nine rows
    ASSERT_EQ(ctl->rows().size(), 9u);
    ctl->ParentDelay = false;
    ctl->DisplayModes = PV_RenderLayerSortCtrl::DisplayMode::TopAndDown;
    // 0.2 of 9 rows is 1.8, which shows rows 0 and 1 from the top. From the bottom the limit is 9
    // - 1.8 - 1 = 6.2, which shows rows 7 and 8 but not row 6.
    ctl->ChildPercent = 0.2f;
    Step();
    std::vector<bool> shown;
    for (auto& row : ctl->rows()) shown.push_back(row.front().Child.lock()->enabled());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false, false, false, true, true}));
}

TEST_F(CutSceneRevealTest, TheCrossFadeWritesOnChangeAndLeavesTheBlackListAlone) {
    auto root = engine::Node::Create("Set");
    nodes.push_back(root);
    // The root is inactive while materials and black list are filled in, so the control finds both
    // complete when it is activated.
    root->SetActive(false);
    auto fade = std::make_shared<render::Material>("Corvane/CrossFade", "Fade");
    auto other = std::make_shared<render::Material>("Corvane/Toon", "Toon");
    auto a = engine::Node::Create("A", root)->AddComponent<render::MeshRenderer>();
    auto b = engine::Node::Create("B", root)->AddComponent<render::MeshRenderer>();
    // This material has the same shader as fade, so only the black list can be the reason it is
    // left alone. The material called other is left alone because of its shader, though it shares
    // a renderer with fade.
    auto listed = std::make_shared<render::Material>("Corvane/CrossFade", "Listed");
    a->sharedMaterials = {fade, other};
    b->sharedMaterials = {listed};
    auto ctl = root->AddComponent<PV_CrossFadeCtrl>();
    ctl->EnableBlackList = true;
    ctl->BlackList = {b};
    root->SetActive(true);
    Step();  // the edge width differs from the initial 0: one write
    EXPECT_FLOAT_EQ(fade->GetFloat("_FadeEdgeWidth"), 0.1f);
    // A missing property proves that the control never wrote to the material, which comparing a
    // value could not.
    EXPECT_FALSE(other->HasProperty("_FadePercent"));
    EXPECT_FALSE(listed->HasProperty("_FadePercent"));
    // -1 is a marker that the control would overwrite if it wrote again without a change.
    fade->SetFloat("_FadePercent", -1.0f);
    Step();  // unchanged: nothing
    EXPECT_EQ(fade->GetFloat("_FadePercent"), -1.0f);
    ctl->Percent = 0.5f;
    Step();
    EXPECT_EQ(fade->GetFloat("_FadePercent"), 0.5f);
}

TEST_F(CutSceneRevealTest, TheTypewriterShowsGlyphsUpToItsPercent) {
    auto root = engine::Node::Create("Text");
    nodes.push_back(root);
    root->SetActive(false);
    std::vector<std::shared_ptr<render::SpriteRenderer>> glyphs;
    // The glyphs share one name, so their order under the root is what decides which appears
    // first.
    for (int i = 0; i < 10; ++i) glyphs.push_back(engine::Node::Create("g", root)->AddComponent<render::SpriteRenderer>());
    auto ctl = root->AddComponent<PV_TypeMachineByObject>();
    root->SetActive(true);
    Step();
    for (auto& g : glyphs) EXPECT_FALSE(g->enabled());
    // Half of 10 glyphs gives 5, and the glyph with that index is included, so six are shown: 0 to
    // 5.
    ctl->TypePercent = 0.5f;
    ctl->SpriteColor = {1, 0, 0, 1};
    Step();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(glyphs[i]->enabled(), i <= 5) << i;
    // Glyph 9 is still hidden, so the colour is written to all glyphs and not just to those shown.
    EXPECT_EQ(glyphs[9]->color, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace stalwyn::test
