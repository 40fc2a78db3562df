// The UI camera, the content scaler's design band and the letterbox bars, with the single-
// precision numbers the layout depends on.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "UiLayerFixture.h"
#include "platform/math/Mathf.h"
#include "platform/ui/widgets/elements/GImage.h"
#include "ui/WidgetBlackBorder.h"

namespace stalwyn::test {
namespace {

using ui::UIContentScaler;

// A package built in memory, so these tests need no content files. The four bars share one image
// and differ by name, and the names are what the tests look up.
constexpr const char* kBlackBorder = R"json({
  "name": "BlackBorder",
  "items": [
    {"type": "image", "id": "bar", "width": 4, "height": 4},
    {"type": "component", "id": "main", "name": "Main", "width": 1920, "height": 1080, "opaque": false,
     "children": [{"type": "image", "src": "bar", "name": "up"}, {"type": "image", "src": "bar", "name": "down"},
                  {"type": "image", "src": "bar", "name": "left"}, {"type": "image", "src": "bar", "name": "right"}]}
  ]
})json";

class UIManagerTest : public UiLayerTest {
protected:
    // Needs the screen set by StartOn beforehand; the member keeps the border alive while its view
    // is examined.
    std::shared_ptr<ui::GComponent> Bars() {
        EXPECT_TRUE(ui::UIPackage::AddPackage(ui::PackPackageSource(kBlackBorder), "ui/", nullptr));
        border_ = std::make_unique<WidgetBlackBorder>();
        return border_->view();
    }
    // Returns the named bar's width when the flag is true, otherwise its height.
    float Bar(const std::shared_ptr<ui::GComponent>& v, const char* name, bool width) {
        auto b = v->GetChild(name);
        return width ? b->width() : b->height();
    }
    std::unique_ptr<WidgetBlackBorder> border_;
};

TEST_F(UIManagerTest, EngineFloatRules) {
    using engine::Mathf;
    // Near zero the tolerance is eight times the smallest denormal and the comparison is strict:
    // seven of them pass, eight do not.
    EXPECT_TRUE(Mathf::Approximately(0.0f, FLT_TRUE_MIN * 7));
    EXPECT_FALSE(Mathf::Approximately(0.0f, FLT_TRUE_MIN * 8));
    EXPECT_FALSE(Mathf::Approximately(0.0f, FLT_MIN));
    // Away from zero the tolerance is relative, about one millionth: a difference of 1e-7 passes
    // and one of 2e-6 fails.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 0.9999999f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 0.999998f));
    // Halves go to the even neighbour, so 2.5 goes down to 2 while 3.5 goes up to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    // Converting an infinity to int is undefined in C++, so the result is pinned here.
    EXPECT_EQ(Mathf::CeilToInt(INFINITY), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(180.00002f), 181);
}

TEST_F(UIManagerTest, AFourToThreeScreenGetsABandAndBarsOf181) {
    StartOn(2048, 1536);
    // Compared exactly on purpose: the last bits decide the bar height. With a scale of 0.75 the
    // bars would be (1440 - 1080) / 2 = 180, and the tiny shortfall makes them 181.
    EXPECT_EQ(UIContentScaler::yScale, 0.74999994f);
    EXPECT_EQ(UIContentScaler::minScreenRatio, 1.777778f);
    auto& scaler = ui::Stage::inst().contentScaler();
    EXPECT_FLOAT_EQ(scaler.scaleFactor, 1.0666667f);
    EXPECT_EQ(scaler.scaleLevel, 1);
    auto root = ui::GRoot::inst();
    // 2048 and 1536 divided by the scale factor 1.0666667 give 1920 and 1440.
    EXPECT_EQ(root->width(), 1920);
    EXPECT_EQ(root->height(), 1440);
    EXPECT_FALSE(camera_->usePhysicalProperties);
    // On a narrow screen the camera draws into a band three quarters of the screen high, centred
    // by leaving half of the rest, about 0.125, below it.
    EXPECT_FLOAT_EQ(camera_->rect.height, 0.74999994f);
    EXPECT_FLOAT_EQ(camera_->rect.y, (1.0f - 0.74999994f) * 0.5f);

    auto bars = Bars();
    ASSERT_TRUE(bars);
    EXPECT_EQ(WidgetBlackBorder::CalculateHeight(), 181);
    EXPECT_EQ(Bar(bars, "up", true), 1920);
    EXPECT_EQ(Bar(bars, "up", false), 181);
    EXPECT_EQ(Bar(bars, "down", false), 181);
    EXPECT_EQ(Bar(bars, "left", true), 0);
    // An unused side bar has no width but keeps the 1080 height it has in the package.
    EXPECT_EQ(Bar(bars, "right", false), 1080);
    EXPECT_EQ(bars->sortingOrder(), 1000);
    EXPECT_FALSE(bars->touchable());
    EXPECT_EQ(bars->displayObject()->node()->name(), "BlackBorder");
    EXPECT_EQ(bars->width(), 1920);
    // The view is stretched to the root's height instead of staying at its design height of 1080.
    EXPECT_EQ(bars->height(), 1440);
}

TEST_F(UIManagerTest, SixteenToNineCountsAsNarrowButGetsNoBars) {
    StartOn(1920, 1080);
    // The minimum ratio 1.777778 is slightly more than 16/9 in single precision, so the quotient
    // falls a hair below 1 and the narrow-screen path is taken.
    EXPECT_EQ(UIContentScaler::yScale, 0.9999999f);
    EXPECT_FALSE(camera_->usePhysicalProperties);
    EXPECT_EQ(camera_->rect.y, (1.0f - 0.9999999f) * 0.5f);
    EXPECT_NEAR(camera_->rect.y, 0.00000006f, 1e-8f);
    EXPECT_EQ(camera_->rect.height, 0.9999999f);
    auto bars = Bars();
    // The sliver left by that scale must not be rounded up to a bar of one unit.
    EXPECT_EQ(Bar(bars, "up", false), 0);
    EXPECT_EQ(Bar(bars, "left", true), 0);
}

TEST_F(UIManagerTest, WideScreensUsePhysicalCameraSettingsUpToTheCap) {
    struct Case {
        int w, h;
        float sensorX;
        int rootW, sideBars;
    };
    // The sensor width is 43.8 times the screen width over 1920 at this height: 2400 gives 54.75.
    // At 2600 it stops at 2504/1920, about 57.12, where the full width would give 59.31, and each
    // side gets a bar of (2600 - 2400) / 2 = 100.
    for (const Case& c : {Case{2400, 1080, 54.75f, 2400, 0}, Case{2600, 1080, 43.8f * 2504 / 1920, 2600, 100},
                          Case{2200, 1080, 2200.0f / 1080 * 1080 / 1920 * 43.8f, 2200, 0}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        StartOn(c.w, c.h);
        EXPECT_EQ(UIContentScaler::yScale, 1.0f);
        EXPECT_TRUE(camera_->usePhysicalProperties);
        EXPECT_NEAR(camera_->sensorSize.x, c.sensorX, 1e-3f);
        EXPECT_FLOAT_EQ(camera_->sensorSize.y, 24.0f);
        EXPECT_EQ(camera_->gateFit, engine::Camera::GateFitMode::Horizontal);
        // Half the sensor height over the tangent of half the fixture's 30 degree field of view,
        // about 44.78.
        EXPECT_NEAR(camera_->focalLength, 12.0f / std::tan(15.0f * 0.017453292f), 1e-3f);
        EXPECT_EQ(camera_->rect, (Rect{0, 0, 1, 1}));
        EXPECT_FLOAT_EQ(ui::Stage::inst().contentScaler().scaleFactor, 1.0f);
        EXPECT_EQ(ui::GRoot::inst()->width(), c.rootW);
        EXPECT_EQ(WidgetBlackBorder::CalculateWidth(), c.sideBars);
    }
}

TEST_F(UIManagerTest, AFieldOfViewChangeReappliesInTheSameFrameOnly) {
    StartOn(2400, 1080);
    // This frame lets the start-up settle before the values to compare with are read.
    Step();
    const float focal = camera_->focalLength;
    const int version = ui::Stage::inst().screenSizeVersion();
    Step();
    // A frame without a change must not raise the version, or the layout would be redone every
    // frame.
    EXPECT_EQ(ui::Stage::inst().screenSizeVersion(), version);
    camera_->fieldOfView = 40.0f;
    Step();
    // One step is enough for the new angle to be applied, and it is applied once.
    EXPECT_EQ(ui::Stage::inst().screenSizeVersion(), version + 1);
    EXPECT_NE(camera_->focalLength, focal);
    EXPECT_EQ(UIContentScaler::preCameraFOV, 40.0f);
}

TEST_F(UIManagerTest, TheUiCameraIsTheStageCamera) {
    // These two checks must come before StartOn, while there is no UI camera: the getter returns
    // null, but the conversion throws.
    EXPECT_EQ(UIManager::GetWidgetUICamera(), nullptr);
    EXPECT_THROW(UIManager::ScreenToViewportPointInMargin({1, 2, 0}), NullReferenceError);
    StartOn(1920, 1080);
    auto cam = UIManager::GetWidgetUICamera();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam, ui::Stage::inst().stageCamera());
    const Vector3 v = UIManager::ScreenToViewportPointInMargin({960, 540, 5});
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_EQ(UIManager::UILayer(), 5);
    EXPECT_EQ(UIManager::DesignWindowWidth(), 1920);
    EXPECT_FALSE(UIManager::defaultAssetPackName);
}

TEST_F(UIManagerTest, SetLayerReachesEveryDescendantIncludingInactiveOnes) {
    auto root = engine::Node::Create("r");
    auto a = engine::Node::Create("a", root);
    auto b = engine::Node::Create("b", a);
    // The inactive node sits in the middle of the chain, so the walk has to pass through it to
    // reach c.
    b->SetActive(false);
    auto c = engine::Node::Create("c", b);
    UIManager::SetLayer(root, 7);
    for (auto n : {root, a, b, c}) EXPECT_EQ(n->layer(), 7) << n->name();
    EXPECT_THROW(UIManager::SetLayer(nullptr, 1), NullReferenceError);
}

TEST_F(UIManagerTest, WithoutTheBlackBorderPackageStartUpGoesOn) {
    StartOn(2048, 1536);
    // No package was added in this test, so the constructor has to cope and leave the view null.
    WidgetBlackBorder border;
    EXPECT_FALSE(border.view());
}

}  // namespace
}  // namespace stalwyn::test
