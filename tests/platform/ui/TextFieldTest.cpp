// The text field as a container of its layout's meshes: the images of rich text get a display
// object each, which the typing effect hides until their step comes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/display/TextField.h"
#include "platform/ui/text/FixedTestFont.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/text/TypingEffect.h"

namespace stalwyn::test {
namespace {

class TextFieldImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        layout.SetFont(std::make_shared<FixedTestFont>());
        ui::TextFormat format;
        format.size = 20;
        layout.SetFormat(format);
        layout.SetSize(400, 60);
        layout.EnableCharPositionSupport();
        layout.SetHtml(true);
        field = std::make_shared<ui::TextField>(layout);
    }
    void Build(const std::string& text) {
        layout.SetText(text);
        layout.UpdateMesh();
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (const auto& image : field->richTextObjects()) out.push_back(image->visible());
        return out;
    }

    ui::TextLayout layout;
    std::shared_ptr<ui::TextField> field;
};

TEST_F(TextFieldImagesTest, EveryImageHasADisplayObjectAfterTheMeshes) {
    Build("A[img=30x10]ui://pkg/icon[/img]B[img=10x10]ui://pkg/dot[/img]");
    ASSERT_EQ(field->richTextObjects().size(), 2u);
    const auto& icon = *field->richTextObjects()[0];
    EXPECT_EQ(icon.name(), ui::TextField::kImageName);
    EXPECT_FLOAT_EQ(icon.x(), layout.images()[0].x);
    EXPECT_FLOAT_EQ(icon.y(), layout.images()[0].y);
    EXPECT_FLOAT_EQ(icon.width(), 30);
    EXPECT_FLOAT_EQ(icon.height(), 10);
    EXPECT_FALSE(icon.touchable());
    EXPECT_EQ(field->GetChildIndex(&icon), 1);  // after the display, no sub text field here
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true}));

    // A text with one image fewer removes one object; the other is reused.
    const ui::DisplayObject* first = field->richTextObjects()[0].get();
    Build("[img=30x10]ui://pkg/icon[/img]");
    ASSERT_EQ(field->richTextObjects().size(), 1u);
    EXPECT_EQ(field->richTextObjects()[0].get(), first);
    EXPECT_EQ(field->numChildren(), 2);
    Build("plain");
    EXPECT_TRUE(field->richTextObjects().empty());
    EXPECT_EQ(field->numChildren(), 1);
}

TEST_F(TextFieldImagesTest, TypingHidesImagesUntilTheirStepAndShowsThemAtTheEnd) {
    Build("A[img=30x10]ui://pkg/icon[/img]B[img=10x10]ui://pkg/dot[/img]");
    ui::TypingEffect typing(layout);
    typing.Start();
    EXPECT_EQ(typing.totalTimes(), 4);
    // After each step: which images show.
    const std::vector<std::vector<bool>> afterStep = {
        {false, false},  // "A"
        {true, false},   // first image
        {true, false},   // "B"
        {true, true},    // second image
    };
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false}));
    for (size_t step = 0; step < afterStep.size(); ++step) {
        EXPECT_TRUE(typing.Print()) << "step " << step;
        EXPECT_EQ(Shown(), afterStep[step]) << "step " << step;
        if (step == 1) {
            // A rebuild that keeps the layout must not bring the second image back early.
            layout.SetMeshDirty();
            layout.UpdateMesh();
            EXPECT_TRUE(typing.IsTypingIn());
            EXPECT_EQ(Shown(), afterStep[step]) << "after the rebuild";
        }
    }
    EXPECT_FALSE(typing.Print());
    EXPECT_FALSE(typing.started());
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true}));
}

TEST_F(TextFieldImagesTest, CancellingOrChangingTheTextShowsEveryImage) {
    Build("A[img=30x10]ui://pkg/icon[/img]B[img=10x10]ui://pkg/dot[/img]");
    ui::TypingEffect typing(layout);
    typing.Start();
    typing.Cancel();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true}));

    typing.Start();
    EXPECT_TRUE(typing.Print());
    Build("[img=10x10]ui://pkg/dot[/img]C");  // another layout: typing ends
    EXPECT_FALSE(typing.started());
    EXPECT_EQ(Shown(), (std::vector<bool>{true}));
}

TEST_F(TextFieldImagesTest, ADetachedFieldDrawsNothingAndFollowsNoBuild) {
    Build("A[img=30x10]ui://pkg/icon[/img]");
    field->Detach();
    EXPECT_EQ(field->graphics, nullptr);
    EXPECT_EQ(field->textFieldDisplay()->graphics, nullptr);
    EXPECT_EQ(field->activeSubMeshCount(), 0);
    Build("A[img=30x10]ui://pkg/icon[/img][img=30x10]ui://pkg/icon[/img]");
    EXPECT_EQ(field->richTextObjects().size(), 1u);
}

}  // namespace
}  // namespace stalwyn::test
