// The text field as a container: its main mesh's display is child 0 and each sub text field of a
// fallback batch is a child after it, made once, hidden when a build no longer uses it and shown
// again when one does; hits, size and glow are the container's.
#include <memory>
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "platform/ui/display/TextField.h"

namespace stalwyn::test {
namespace {

class TextFieldContainerTest : public FallbackLayoutTest {
protected:
    void SetUp() override {
        FallbackLayoutTest::SetUp();
        field = std::make_shared<ui::TextField>(layout);
    }
    /// Which sub text field children show, in child order.
    std::vector<bool> SubsShown() const {
        std::vector<bool> out;
        for (size_t k = 0; k < field->subTextFieldCount(); ++k) out.push_back(field->GetSubTextFieldDisplay(k)->visible());
        return out;
    }
    void ExpectChildrenMatchTheLayout() {
        ASSERT_EQ(field->subTextFieldCount(), layout.subTextFieldCount());
        ASSERT_EQ(field->numChildren(), int(layout.subTextFieldCount()) + 1);
        EXPECT_EQ(field->GetChildAt(0), field->textFieldDisplay());
        EXPECT_EQ(field->textFieldDisplay()->graphics, &layout.graphics());
        for (size_t k = 0; k < layout.subTextFieldCount(); ++k) {
            const auto child = field->GetChildAt(int(k) + 1);
            EXPECT_EQ(child, field->GetSubTextFieldDisplay(k));
            EXPECT_EQ(child->graphics, &Sub(k).graphics()) << "child " << k + 1;
            EXPECT_EQ(child->name(), ui::TextSubTextField::kName);
            EXPECT_FALSE(child->touchable());
            EXPECT_EQ(child->visible(), Sub(k).visible());
        }
    }

    std::shared_ptr<ui::TextField> field;
};

TEST_F(TextFieldContainerTest, FallbackRunsAddShowAndHideSubTextFieldChildren) {
    EXPECT_EQ(field->name(), ui::TextField::kName);
    EXPECT_EQ(field->textFieldDisplay()->name(), ui::TextField::kDisplayName);
    EXPECT_EQ(field->graphics, &layout.graphics());
    struct Case {
        const char* text;
        int children;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {"MM", 1, {}},                                      // main font only: no sub text field
        {"MA", 2, {true}},                                  // a fallback run adds one
        {"[b]A[/b][size=42]A[/size][i]A[/i]", 4, {true, true, true}},
        {"M[b]A[/b]", 4, {true, false, false}},             // fewer runs hide the rest
        {"MMM", 4, {false, false, false}},                  // the run goes: hidden, not removed
        {"", 4, {false, false, false}},
        {"[b]A[/b][size=42]A[/size][i]A[/i]", 4, {true, true, true}},  // reused, no new child
    };
    std::vector<const ui::DisplayObject*> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Build(c.text);
        EXPECT_EQ(field->numChildren(), c.children);
        EXPECT_EQ(SubsShown(), c.shown);
        EXPECT_EQ(field->activeSubMeshCount(), layout.activeSubMeshCount());
        ExpectChildrenMatchTheLayout();
        for (size_t k = 0; k < made.size() && k < field->subTextFieldCount(); ++k)
            EXPECT_EQ(field->GetSubTextFieldDisplay(k).get(), made[k]) << "sub text field " << k << " was replaced";
        for (size_t k = made.size(); k < field->subTextFieldCount(); ++k) made.push_back(field->GetSubTextFieldDisplay(k).get());
    }
}

TEST_F(TextFieldContainerTest, OverlayBatchesFollowTheGlyphBatchesInDrawOrder) {
    auto f = Format(32);
    f.underline = f.strikethrough = true;
    layout.SetFormat(f);
    Build("MA");
    ASSERT_EQ(layout.activeSubMeshCount(), 2);
    const auto order = field->ChildrenInDrawOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], field->textFieldDisplay().get());
    EXPECT_FALSE(order[1]->graphics == &Sub(1).graphics());
    EXPECT_EQ(order[2]->graphics, &Sub(1).graphics());
    EXPECT_TRUE(Sub(1).batchKey().lineOverlay);
}

TEST_F(TextFieldContainerTest, HitsSizeAndGlowAreTheContainers) {
    Build("[b]A[/b]M");
    field->SetSize(120, 40);
    EXPECT_FLOAT_EQ(field->textFieldDisplay()->width(), 120);
    EXPECT_FLOAT_EQ(field->GetSubTextFieldDisplay(0)->height(), 40);
    // Children never take a touch: inside the rectangle the field itself is hit.
    EXPECT_EQ(field->HitTest({10, 10}), field.get());
    EXPECT_EQ(field->HitTest({130, 10}), nullptr);
    field->setTouchable(false);
    EXPECT_EQ(field->HitTest({10, 10}), nullptr);
    field->setTouchable(true);
    field->setVisible(false);
    EXPECT_EQ(field->HitTest({10, 10}), nullptr);
    field->setVisible(true);

    field->setGlow(true);
    Build("[b]A[/b][i]A[/i]");  // a sub text field made after the glow was switched on
    ASSERT_EQ(field->subTextFieldCount(), 2u);
    for (size_t k = 0; k < field->subTextFieldCount(); ++k) EXPECT_TRUE(field->GetSubTextFieldDisplay(k)->Glow());
    EXPECT_TRUE(field->textFieldDisplay()->Glow());
    // A size set later reaches sub text fields made meanwhile too.
    field->SetSize(60, 20);
    EXPECT_FLOAT_EQ(field->GetSubTextFieldDisplay(1)->width(), 60);
}

TEST_F(TextFieldContainerTest, DisposingTheFieldLetsGoOfTheLayout) {
    Build("MA");
    const auto sub = field->GetSubTextFieldDisplay(0);
    field->Dispose();
    EXPECT_TRUE(sub->isDisposed());
    EXPECT_EQ(sub->graphics, nullptr);
    EXPECT_FALSE(layout.onSubTextFieldCreated);
    EXPECT_FALSE(layout.onRichTextObjectsChanged);
    Build("[b]A[/b][i]A[/i]");  // the layout goes on alone
    EXPECT_EQ(layout.activeSubMeshCount(), 2);
    EXPECT_EQ(field->numChildren(), 0);
}

}  // namespace
}  // namespace stalwyn::test
