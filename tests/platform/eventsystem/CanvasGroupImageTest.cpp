// Canvas groups and UI images as the canvas raycaster sees them, their clamped values, and the
// layout size fitter's modes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/device/Input.h"
#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "platform/eventsystem/CanvasGroup.h"
#include "platform/eventsystem/GraphicRaycaster.h"
#include "platform/eventsystem/Image.h"
#include "platform/eventsystem/LayoutSizeFitter.h"
#include "platform/render/Material.h"
#include "platform/ui/display/Container.h"
#include "platform/ui/display/Stage.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace stalwyn::eventsystem;

// Checks pointer hits, group alpha, image values and size fitting on a small stage. SetUp builds
// an 800 x 600 stage whose panel covers x 100..500 and y 100..400; the button, placed relative to
// the panel, covers x 150..250 and y 150..190. The hit tests attach groups or images to these two
// nodes and ask HitAt again about the same few points, so a changed answer comes from the
// component. TearDown lets go of the elements and the raycaster before the stage is shut down.
class CanvasGroupImageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(800, 600, true);
        ui::Stage& stage = ui::Stage::inst();
        stage.readEngineInput = false;
        stage.SetStageSize(800, 600);
        panel_ = Make(100, 100, 400, 300, "panel");
        button_ = Make(50, 50, 100, 40, "button");
        panel_->AddChild(button_);
        stage.AddChild(panel_);
        raycaster_ = stage.node()->AddComponent<GraphicRaycaster>();
    }
    void TearDown() override {
        panel_.reset();
        button_.reset();
        raycaster_.reset();
        ui::Stage::Shutdown();
        EngineTest::TearDown();
    }
    static std::shared_ptr<ui::Container> Make(float x, float y, float w, float h, const char* name) {
        auto b = std::make_shared<ui::Container>();
        b->setName(name);
        b->SetXY(x, y);
        b->SetSize(w, h);
        b->opaque = true;
        b->node();
        return b;
    }
    /// Name of the node hit at stage pixels (y down), or "".
    std::string HitAt(float x, float y) {
        PointerEventData data;
        // The raycaster takes y from the bottom while stage pixels count from the top, so stage y
        // 160 is passed as 600 - 160 = 440.
        data.position = {x, 600.0f - y};
        std::vector<RaycastResult> results;
        raycaster_->Raycast(data, results);
        if (results.empty()) return "";
        // The result refers to its node weakly; a node that is already gone reads as no hit.
        auto n = results.front().node.lock();
        return n ? n->name() : "";
    }
    std::shared_ptr<ui::Container> panel_, button_;
    std::shared_ptr<GraphicRaycaster> raycaster_;
};

// (160, 160) lies in both boxes and the child wins, (120, 120) lies in the panel alone, and (700,
// 500) in neither. Deactivating the panel's node takes the button out of the hits as well.
TEST_F(CanvasGroupImageTest, RaycasterReportsTheDeepestMirroredElement) {
    EXPECT_EQ(HitAt(160, 160), "button");
    EXPECT_EQ(HitAt(120, 120), "panel");
    EXPECT_EQ(HitAt(700, 500), "");
    panel_->node()->SetActive(false);
    EXPECT_EQ(HitAt(160, 160), "");
}

TEST_F(CanvasGroupImageTest, GroupsThatDoNotBlockLetThePointerThrough) {
    auto group = panel_->node()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    // The group sits on the panel, yet the button inside it is no longer hit either.
    EXPECT_EQ(HitAt(160, 160), "");
    // A nested group that ignores its parents blocks again for its own subtree.
    auto inner = button_->node()->AddComponent<CanvasGroup>();
    inner->ignoreParentGroups = true;
    EXPECT_EQ(HitAt(160, 160), "button");
    EXPECT_EQ(HitAt(120, 120), "");
    // A disabled group has no say: blocksRaycasts is still false here, but the panel is hit again.
    group->setEnabled(false);
    EXPECT_EQ(HitAt(120, 120), "panel");
}

TEST_F(CanvasGroupImageTest, GroupAlphaMultipliesDownAndInteractableInherits) {
    auto outer = panel_->node()->AddComponent<CanvasGroup>();
    auto inner = button_->node()->AddComponent<CanvasGroup>();
    outer->setAlpha(0.5f);
    inner->setAlpha(0.5f);
    // The alphas along the parent chain are multiplied: 0.5 * 0.5 = 0.25. Once the inner group
    // ignores its parents, only its own 0.5 is left.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(button_->node().get()), 0.25f);
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(button_->node().get()), 0.5f);
    // NaN compares false with everything, so both bounds below hold only if the setter stores a
    // real number in its place.
    for (float v : {-1.0f, 2.0f, NAN}) {
        outer->setAlpha(v);
        EXPECT_GE(outer->alpha(), 0.0f);
        EXPECT_LE(outer->alpha(), 1.0f);
    }
    // The inner group must listen to its parents again, so that the outer group's flag can reach
    // the button.
    inner->ignoreParentGroups = false;
    outer->interactable = false;
    EXPECT_FALSE(CanvasGroup::IsInteractable(button_->node().get()));
    // The stage is above the panel, and the flag passes down the tree, not up.
    EXPECT_TRUE(CanvasGroup::IsInteractable(ui::Stage::inst().node().get()));
}

TEST_F(CanvasGroupImageTest, ImagesThatAreNoTargetPassThePointerToTheirHolder) {
    auto image = button_->node()->AddComponent<Image>();
    EXPECT_EQ(HitAt(160, 160), "button");
    image->raycastTarget = false;
    // The image speaks for the whole button: while it is enabled and no target, the hit goes to
    // the panel behind. Disabling it gives the button's own area back.
    EXPECT_EQ(HitAt(160, 160), "panel");
    image->setEnabled(false);
    EXPECT_EQ(HitAt(160, 160), "button");
}

TEST_F(CanvasGroupImageTest, ImageFillAmountClampsAndMaterialDefaults) {
    auto image = button_->node()->AddComponent<Image>();
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    image->setFillAmount(0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    image->setFillAmount(-3.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    image->setFillAmount(7.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    // NaN ends at 0, not at the initial 1.
    image->setFillAmount(NAN);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    EXPECT_FALSE(image->material());
    auto material = std::make_shared<render::Material>("UI/Grey");
    image->setMaterial(material);
    EXPECT_EQ(image->material(), material);
    image->color = {1, 0, 0, 0.5f};
    EXPECT_EQ(image->color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(CanvasGroupImageTest, SizeFitterFollowsItsModesEachFrame) {
    auto node = engine::Node::Create("label");
    auto fitter = node->AddComponent<LayoutSizeFitter>();
    Vector2 size{50, 20};
    // The minimum comes first, then the preferred size. The callbacks below capture by reference,
    // so later changes to these locals are seen by the next layout.
    LayoutSizeFitter::ContentSizes sizes{{30, 10}, {120, 5}};
    fitter->content = [&] { return sizes; };
    fitter->currentSize = [&] { return size; };
    fitter->setSize = [&](Vector2 s) { size = s; };
    Step();
    EXPECT_EQ(size, Vector2(50, 20));  // unconstrained on both axes
    fitter->horizontalFit = LayoutSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = LayoutSizeFitter::FitMode::PreferredSize;
    Step();
    EXPECT_EQ(size, Vector2(120, 10));  // the preferred height is below the minimum
    fitter->horizontalFit = LayoutSizeFitter::FitMode::MinSize;
    fitter->verticalFit = LayoutSizeFitter::FitMode::Unconstrained;
    // The free height has to keep this 33 while the width is brought down to the minimum of 30.
    size = {200, 33};
    Step();
    EXPECT_EQ(size, Vector2(30, 33));
    sizes.preferred = {-5, -5};
    sizes.minimum = {-5, -5};
    // Called directly, without a frame. The fitted width of -5 is raised to 0 and the free height
    // stays 33.
    EXPECT_EQ(fitter->SetLayout(), Vector2(0, 33));
}

}  // namespace
}  // namespace stalwyn::test
