// The letterbox package the sample content ships: its bars cover the band's edges of the root.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/ui/widgets/object/GComponent.h"
#include "ui/UiLayerFixture.h"
#include "ui/WidgetBlackBorder.h"

namespace stalwyn::test {
namespace {

class SampleBlackBorderTest : public UiLayerTest {
protected:
    // Call StartOn first, since the bars' sizes depend on the screen. The border is kept in a
    // member so that it outlives this call while the test measures its view.
    std::shared_ptr<ui::GComponent> Bars() {
        std::ifstream in(std::string(STALWYN_SOURCE_DIR) + "/content/Resources/BlackBorder_fui.bytes", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        std::string error;
        EXPECT_TRUE(ui::UIPackage::AddPackage(std::move(bytes), "BlackBorder", {}, &error)) << error;
        border_ = std::make_unique<WidgetBlackBorder>();
        return border_->view();
    }
    // Gives a bar's corner in the root's coordinates by going through global ones, so the view's
    // own offset is counted. The size is the bar's own, not converted. The name must be that of a
    // child, as the result is used at once.
    static Rect Edges(const std::shared_ptr<ui::GComponent>& view, const char* name) {
        auto bar = view->GetChild(name);
        const Vector2 topLeft = ui::GRoot::inst()->GlobalToLocal(bar->LocalToGlobal(Vector2(0, 0)));
        return Rect{topLeft.x, topLeft.y, bar->width(), bar->height()};
    }
    std::unique_ptr<WidgetBlackBorder> border_;
};

TEST_F(SampleBlackBorderTest, ANarrowScreenGetsBarsAtTheTopAndTheBottom) {
    StartOn(2048, 1536);
    auto view = Bars();
    ASSERT_TRUE(view);
    const float rootHeight = ui::GRoot::inst()->height();
    const Rect up = Edges(view, "up"), down = Edges(view, "down");
    // The root is 1920 x 1440 here, and half of what the 1080 band leaves is 180. The
    // single-precision scale lies just under 0.75, which tips the height over 180 and up to 181.
    EXPECT_EQ(up, (Rect{0, 0, 1920, 181}));
    EXPECT_FLOAT_EQ(down.height, 181);
    EXPECT_FLOAT_EQ(down.y + down.height, rootHeight);
    EXPECT_FLOAT_EQ(Edges(view, "left").width, 0);
    EXPECT_FALSE(view->touchable());
}

TEST_F(SampleBlackBorderTest, AWideScreenGetsBarsAtTheSides) {
    StartOn(2600, 1080);
    auto view = Bars();
    ASSERT_TRUE(view);
    const float rootWidth = ui::GRoot::inst()->width();
    ASSERT_FLOAT_EQ(rootWidth, 2600);
    const Rect left = Edges(view, "left"), right = Edges(view, "right");
    // The 200 units beyond a width of 2400 are split into two bars of 100.
    EXPECT_EQ(left, (Rect{0, 0, 100, 1080}));
    EXPECT_FLOAT_EQ(right.width, 100);
    EXPECT_FLOAT_EQ(right.x + right.width, rootWidth);
    EXPECT_FLOAT_EQ(Edges(view, "up").height, 0);
}

}  // namespace
}  // namespace stalwyn::test
