// Blur owners and layers: the owner list, the election a frame after each request, the back-blur
// it switches (and the camera masks that follows), the layer refresh, the 3D-in-UI crop and the
// full-screen blur quad.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "ui/UiLayerFixture.h"
#include "client/ClientContext.h"
#include "client/ScriptSurface.h"
#include "lua/libs/camera/CameraStaticFunction.h"
#include "ui/UiModule.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/render/pipeline/RenderTexture.h"
#include "platform/ui/display/DisplayObjectInfo.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/elements/GGraph.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"
#include "ui/WidgetManager.h"
#include "ui/blur/UIBackBlur.h"
#include "ui/blur/UIBlurManager.h"
#include "ui/blur/UiRoutines.h"

namespace stalwyn {
namespace {

using ui::GComponent;
using ui::GObject;

// The factory returns a base pointer, so the result is cast down. The cast is dereferenced without
// a check, so the Component type must yield a GComponent.
std::shared_ptr<GComponent> NewComponent(const std::string& name) {
    auto c = std::dynamic_pointer_cast<GComponent>(ui::UIObjectFactory::NewObject(ui::ObjectType::Component));
    c->name = name;
    return c;
}

// The manager and the back-blur keep their state in statics, so the fixture clears both before and
// after a test. Otherwise an owner left listed by one test could be elected in the next.
class UIBlurManagerTest : public test::UiLayerTest {
protected:
    void SetUp() override {
        UiLayerTest::SetUp();
        UIBlurManager::Reset();
        UIBackBlur::ResetStatics();
        StartOn(1920, 1080);
        root_ = ui::GRoot::inst();
    }
    // A test may end with a requested election that never got its frame, as the owner list test
    // does. The routines are therefore shut down here, before the base fixture goes.
    void TearDown() override {
        UIBlurManager::Reset();
        UIBackBlur::ResetStatics();
        UiRoutines::Shutdown();
        UiLayerTest::TearDown();
    }
    /// A view on the root with one child widget.
    std::shared_ptr<GComponent> View(const std::string& name) {
        // Views join the root in call order, so a view made later sorts above an earlier one once
        // a Step has assigned the orders. The child is there because the layer checks read child
        // 0, not the view itself.
        auto view = NewComponent(name);
        view->SetSize(100, 100);
        auto child = ui::UIObjectFactory::NewObject(ui::ObjectType::Graph);
        child->name = name + "_child";
        view->AddChild(child);
        root_->AddChild(view);
        return view;
    }
    // Null means that the object has no node or that its node carries no UIBackBlur. This
    // separates a view that was never elected (null) from one that was elected and then switched
    // off (a component with enabled() false).
    static std::shared_ptr<UIBackBlur> BlurOf(const std::shared_ptr<GObject>& o) {
        auto node = o->displayObject()->nodeIfAny();
        return node ? node->GetComponent<UIBackBlur>() : nullptr;
    }
    static int LayerOfChild(const std::shared_ptr<GComponent>& view) {
        return view->GetChildAt(0)->displayObject()->node()->layer();
    }
    std::shared_ptr<ui::GRoot> root_;
};

TEST_F(UIBlurManagerTest, FindAllIndexesListsMatchesHighestFirst) {
    const std::vector<int> values = {3, 1, 3, 3, 2};
    // The value 3 sits at indexes 0, 2 and 3 and is reported as 3, 2, 0. With the highest index
    // first, a caller can erase entry by entry without shifting the indexes still to come.
    EXPECT_EQ(UIBlurManager::FindAllIndexes(values, 3), (std::vector<int>{3, 2, 0}));
    EXPECT_TRUE(UIBlurManager::FindAllIndexes(values, 7).empty());
}

TEST_F(UIBlurManagerTest, OwnerListKeepsRequestOrderAndRemovesEveryOccurrence) {
    auto a = View("A"), b = View("B");
    UIBlurManager::SetBlur(true, a);
    UIBlurManager::SetBlur(true, b);
    // A second request by the same owner is appended, not merged, so the list now reads [A, B, A].
    UIBlurManager::SetBlur(true, a);
    EXPECT_TRUE(UIBlurManager::IsOn());
    UIBlurManager::SetBlur(false, a);  // [A, B, A] -> [B]
    ASSERT_EQ(UIBlurManager::s_blurOrderStack().size(), 1u);
    // The list holds weak references, so being listed does not keep a view alive and an entry must
    // be locked before use.
    EXPECT_EQ(UIBlurManager::s_blurOrderStack()[0].lock(), b);
    EXPECT_TRUE(UIBlurManager::IsOn());
    UIBlurManager::SetBlur(false, b);
    EXPECT_FALSE(UIBlurManager::IsOn());  // at once
    // A null owner is ignored and adds no entry.
    UIBlurManager::SetBlur(true, nullptr);
    EXPECT_TRUE(UIBlurManager::s_blurOrderStack().empty());
}

TEST_F(UIBlurManagerTest, ElectionRunsAFrameLaterAndPicksTheHighestOrder) {
    auto low = View("low"), high = View("high");
    Step();  // the stage assigns drawing orders
    // The higher view asks first and the lower one last, so an election by latest request would
    // pick the wrong view. Only the drawing order gives the expected result.
    UIBlurManager::SetBlur(true, high);
    UIBlurManager::SetBlur(true, low);
    // INT_MAX stands for "no owner elected". Requests merely list the owners, so neither the order
    // nor a back-blur component exists before the next frame.
    EXPECT_EQ(UIBlurManager::_currentBlurOrder(), INT_MAX);
    EXPECT_EQ(BlurOf(high), nullptr);
    Step();
    const int highOrder = high->displayObject()->effectiveSortingOrder();
    EXPECT_GT(highOrder, low->displayObject()->effectiveSortingOrder());
    EXPECT_EQ(UIBlurManager::_currentBlurOrder(), highOrder);
    ASSERT_NE(BlurOf(high), nullptr);
    EXPECT_TRUE(BlurOf(high)->enabled());
    EXPECT_EQ(BlurOf(low), nullptr);  // never elected: nothing to switch off
    // Layers: the owner and above on NoBlurUI, below it on UI.
    EXPECT_EQ(LayerOfChild(high), UIBlurManager::LayerNoBlurUI());
    EXPECT_EQ(LayerOfChild(low), UIBlurManager::LayerUI());
    EXPECT_NE(UIBlurManager::LayerNoBlurUI(), UIBlurManager::LayerUI());
    EXPECT_GE(UIBlurManager::LayerNoBlurUI(), 8);
}

TEST_F(UIBlurManagerTest, EqualOrdersElectTheFirstListedAndSwitchTheOtherOff) {
    auto a = View("A"), b = View("B");
    Step();
    UIBlurManager::SetBlur(true, b);
    Step();  // B elected: its back-blur is on
    ASSERT_TRUE(BlurOf(b) && BlurOf(b)->enabled());
    // Redirecting the order target makes B report A's sorting order, which leaves list position as
    // the tie-break.
    b->displayObject()->orderTarget = a->displayObject();  // same order as A
    UIBlurManager::SetBlur(true, a);
    UIBlurManager::SetBlur(true, b);
    Step();
    // List [B, A, B]: B is listed first among the equal orders.
    EXPECT_TRUE(BlurOf(b)->enabled());
    EXPECT_EQ(BlurOf(a), nullptr);
    // This removes both entries of B and leaves [A], so the next election moves the blur to A.
    UIBlurManager::SetBlur(false, b);
    Step();
    EXPECT_TRUE(BlurOf(a)->enabled());
    // B's component stays on its node and is merely disabled, unlike that of a view that never won
    // an election.
    EXPECT_FALSE(BlurOf(b)->enabled());
}

TEST_F(UIBlurManagerTest, LastOwnerOffRestoresOrderLayersAndTheBackBlur) {
    auto view = View("V");
    Step();
    UIBlurManager::SetBlur(true, view);
    Step(4);  // elected, then three frames: the cached image stands in for the scene
    auto blur = BlurOf(view);
    ASSERT_TRUE(blur && blur->enabled());
    EXPECT_TRUE(UIBlurManager::UseCachedRt());
    EXPECT_EQ(camera_->cullingMask, 0);
    ASSERT_EQ(UIBlurManager::WillBlurDisplayObjectInfoList().size(), 1u);
    EXPECT_EQ(UIBlurManager::WillBlurDisplayObjectInfoList()[0]->displayObject.lock(), view->displayObject());

    // The on flag drops inside this call, while the elected order, the layers and the back-blur
    // are checked after the next Step.
    UIBlurManager::SetBlur(false, view);
    EXPECT_FALSE(UIBlurManager::IsOn());
    Step();
    EXPECT_EQ(UIBlurManager::_currentBlurOrder(), INT_MAX);
    EXPECT_EQ(LayerOfChild(view), UIBlurManager::LayerUI());
    // The back-blur goes off with its owner, and the scene becomes visible again.
    EXPECT_FALSE(blur->enabled());
    // A mask of -1 has all bits set, so the camera draws each layer again. While the cached image
    // was shown the mask was 0 and it drew none.
    EXPECT_EQ(camera_->cullingMask, -1);
    EXPECT_TRUE(UIBlurManager::WillBlurDisplayObjectInfoList().empty());
    EXPECT_FALSE(UIBlurManager::IsOn());
}

TEST_F(UIBlurManagerTest, ReelectionRerunsTheBackBlurEnablingSteps) {
    auto view = View("V");
    Step();
    UIBlurManager::SetBlur(true, view);
    Step(4);
    EXPECT_TRUE(UIBlurManager::UseCachedRt());
    // The owner list has not changed, but a tree change may alter the drawing orders, so it
    // triggers a new election by itself. The same view wins again.
    WidgetManager::OnUITreeChanged();
    Step();
    // The cached image is given up and the camera mask restored, because the scene has to be drawn
    // again before a new blur can be taken from it.
    EXPECT_FALSE(UIBlurManager::UseCachedRt());  // enabled again: blur anew
    EXPECT_EQ(camera_->cullingMask, -1);
    // Enabling the same back-blur again must not list its display object twice.
    EXPECT_EQ(UIBlurManager::WillBlurDisplayObjectInfoList().size(), 1u);
    Step(3);
    EXPECT_TRUE(UIBlurManager::UseCachedRt());
}

TEST_F(UIBlurManagerTest, TwoBackBlursHoldTheBlurUntilTheLastGoesAndLayersAddedWhileFrozenStay) {
    auto a = View("A"), b = View("B");
    Step();
    auto uiCamera = UIManager::GetWidgetUICamera();
    ASSERT_TRUE(uiCamera);
    const int uiBit = 1 << UIBlurManager::LayerUI();
    // The UI camera starts with the UI layer plus bit 0. Freezing takes away just the UI bit, so
    // the mask is expected to read 1 afterwards.
    uiCamera->cullingMask = uiBit | 1;
    std::shared_ptr<UIBackBlur> blurs[2];
    for (int i = 0; i < 2; ++i) {
        blurs[i] = std::make_shared<UIBackBlur>();
        // Adding the component to an active node enables it at once, as the count of 2 without a
        // Step shows. The display object therefore has to be set beforehand.
        blurs[i]->displayObject = (i == 0 ? a : b)->displayObject();
        (i == 0 ? a : b)->displayObject()->node()->AddComponent(blurs[i]);
    }
    EXPECT_EQ(UIBackBlur::enabledCount(), 2);
    Step(3);
    EXPECT_TRUE(UIBlurManager::UseCachedRt());
    EXPECT_EQ(camera_->cullingMask, 0);
    EXPECT_EQ(uiCamera->cullingMask, 1);
    uiCamera->cullingMask |= 4;  // a script shows another layer while the picture stands still

    // One back-blur is still enabled, so the blur stays on and the main camera stays stopped.
    // Restoring here would show the live scene behind the second one.
    blurs[0]->setEnabled(false);
    EXPECT_TRUE(UIBlurManager::IsOn());
    EXPECT_EQ(camera_->cullingMask, 0);
    blurs[1]->setEnabled(false);
    EXPECT_FALSE(UIBlurManager::IsOn());
    EXPECT_EQ(camera_->cullingMask, -1);
    // The UI bit is put back into the current mask instead of the saved mask being written over
    // it. Frozen 1, then 1 | 4 from the script, gives uiBit | 1 | 4, while a plain restore would
    // lose the 4.
    EXPECT_EQ(uiCamera->cullingMask, uiBit | 1 | 4);
    EXPECT_FALSE(UIBackBlur::savedMainCameraMask() || UIBackBlur::savedUICameraMask());

    // Enabled again after a freeze: layer "UI" is back at once and the mask is saved anew.
    blurs[1]->setEnabled(true);
    Step(3);
    uiCamera->cullingMask |= 8;
    blurs[1]->setEnabled(false);
    EXPECT_EQ(uiCamera->cullingMask, uiBit | 1 | 4 | 8);
}

TEST_F(UIBlurManagerTest, AContentPlacedBackBlurStopsTheCameraItNames) {
    RegisterScriptSurface();
    auto view = View("A");
    Step();
    // The node is loaded inactive, so the enabling steps have not run and startCh still shows the
    // 2 from the content. The camera is named by its path inside the same content.
    auto roots = reflect::ContentLoader::InstantiateText(R"({"nodes": [{"name": "Blur", "active": false,
        "components": [{"type": "UIBackBlur", "fields": {"startCh": 2, "isFrist": true, "mainCam": {"ref": "Blur/Cam"}}}],
        "children": [{"name": "Cam", "components": [{"type": "Camera"}]}]}]})",
                                                         "blur.json");
    auto blur = roots.at(0)->GetComponent<UIBackBlur>();
    ASSERT_TRUE(blur);
    auto own = roots[0]->Find("Cam")->GetComponent<engine::Camera>();
    EXPECT_EQ(blur->startCh, 2);
    EXPECT_TRUE(blur->isFrist);
    EXPECT_EQ(blur->mainCam.lock(), own);
    own->cullingMask = 6;
    // The content does not supply the display object, so it is set before activation, which
    // enables the component.
    blur->displayObject = view->displayObject();
    roots[0]->SetActive(true);
    EXPECT_EQ(blur->startCh, 1) << "every enable starts the steps again";
    Step(3);
    EXPECT_EQ(blur->startCh, 0);
    EXPECT_TRUE(UIBlurManager::UseCachedRt());
    EXPECT_EQ(own->cullingMask, 0) << "the named camera stops drawing";
    EXPECT_EQ(camera_->cullingMask, -1) << "the main camera is not the one named";
    blur->setEnabled(false);
    // The camera gets back the mask it had when the blur began, 6, and not a general "draw
    // everything" value.
    EXPECT_EQ(own->cullingMask, 6);
    engine::Object::DestroyImmediate(roots[0]);
}

TEST_F(UIBlurManagerTest, DisposedOwnerIsSkippedAndTheOthersStillElected) {
    auto a = View("A"), b = View("B");
    Step();
    UIBlurManager::SetBlur(true, b);
    UIBlurManager::SetBlur(true, a);
    // B was added last and would outrank A, so A can win only if the disposed entry is passed
    // over. After the frame that entry is also gone from the list.
    b->Dispose();
    Step();
    ASSERT_NE(BlurOf(a), nullptr);
    EXPECT_TRUE(BlurOf(a)->enabled());
    EXPECT_EQ(UIBlurManager::s_blurOrderStack().size(), 1u);
}

TEST_F(UIBlurManagerTest, InactiveBranchCountsAsOrderZeroAnd3dLayerIsNeverTouched) {
    auto owner = View("owner");
    auto hidden = View("hidden");
    auto layer3d = View("3dLayer");
    Step();
    // An inactive child has no usable drawing order and counts as 0. That puts it below the owner,
    // so it is expected on the UI layer even while hidden.
    hidden->GetChildAt(0)->displayObject()->node()->SetActive(false);
    // The child gets a layer of its own beforehand, so that a layer left alone can be told from
    // one that the refresh has written.
    layer3d->GetChildAt(0)->displayObject()->node()->setLayer(17);
    // The owner sits above everything else.
    root_->SetChildIndex(owner.get(), root_->numChildren() - 1);
    Step();
    UIBlurManager::SetBlur(true, owner);
    Step();
    EXPECT_EQ(hidden->GetChildAt(0)->displayObject()->node()->layer(), UIBlurManager::LayerUI());
    EXPECT_EQ(layer3d->GetChildAt(0)->displayObject()->node()->layer(), 17);
    EXPECT_EQ(LayerOfChild(owner), UIBlurManager::LayerNoBlurUI());
}

TEST_F(UIBlurManagerTest, RefreshBlurLayerRoutineWaitsForTheEndOfTheFrame) {
    auto view = View("V");
    Step();
    // A layer the refresh would not choose is set by hand, so that the moment of the refresh can
    // be seen: still 3 after Start, corrected after the frame.
    view->GetChildAt(0)->displayObject()->node()->setLayer(3);
    UiRoutines::Start(WidgetManager::RefreshBlurLayer());
    EXPECT_EQ(LayerOfChild(view), 3);
    Step();
    EXPECT_EQ(LayerOfChild(view), UIBlurManager::LayerUI());  // no owner: everything is behind
}

struct CropCase {
    int screenW, screenH;
    int rtW, rtH;
    Rect expected;
};

TEST_F(UIBlurManagerTest, CropRegionCutsTheSideBarsOrTheLetterbox) {
    // 2600 x 1080 root: side margins of 100 units.
    StartOn(2600, 1080);
    EXPECT_FLOAT_EQ(root_->width(), 2600.0f);
    // The margins are scaled from root units to texture pixels: 100 * 1300 / 2600 = 50. The crop
    // therefore starts at x = 50 and is 1300 - 2 * 50 = 1200 wide, with the height untouched.
    Rect r = UIBlurManager::GetOrBuild3DInUICropRegion(1300, 540);
    EXPECT_EQ(r, (Rect{50, 0, 1200, 540}));
    EXPECT_EQ(UIBlurManager::GetOrBuild3DInUICropRegion(1300, 540), r);  // cached
    // A texture without width gives a 1 x 1 rectangle, so the crop never has an empty size here.
    EXPECT_EQ(UIBlurManager::GetOrBuild3DInUICropRegion(0, 540), (Rect{0, 0, 1, 1}));
    EXPECT_EQ(UIBlurManager::GetOrBuild3DInUICropRegion(1, 540), (Rect{0, 0, 1, 540}));  // degenerate: whole
    StartOn(1920, 1080);
    // The same texture size was asked for on the wider screen, so the cache must also depend on
    // the root size. At 1920 there are no side margins and the whole texture is kept.
    EXPECT_EQ(UIBlurManager::GetOrBuild3DInUICropRegion(1300, 540), (Rect{0, 0, 1300, 540}));
}

TEST_F(UIBlurManagerTest, CropRegionOnANarrowScreenInSinglePrecision) {
    ui::UIContentScaler::yScale = 0.74999994f;
    root_->SetSize(1920, 1440);
    // The letterbox case cuts height instead of width. 720 * 0.74999994 is just under 540, and the
    // rest, just over 180, is halved into 90.00002 above and below. The expected values keep this
    // small single-precision error.
    const Rect r = UIBlurManager::GetOrBuild3DInUICropRegion(960, 720);
    EXPECT_EQ(r.x, 0.0f);
    EXPECT_FLOAT_EQ(r.y, 90.00002f);
    EXPECT_EQ(r.width, 960.0f);
    EXPECT_FLOAT_EQ(r.height, 539.99994f);
}

TEST_F(UIBlurManagerTest, FullScreenQuadNeedsTheFullBand) {
    root_->SetSize(2600, 1080);
    // The vertices start with a marker value, so it shows afterwards whether a call wrote them.
    std::vector<Vector3> vertices(4, Vector3(-7));
    ui::DisplayObject big;
    // On a 2600-wide root the full band is 2600 - 2 * 100 = 2400 by 1080 units, and up to 2 units
    // may be missing. 2398 x 1078 just passes, while 2397 or 1077 fails.
    big.SetSize(2398, 1078);
    EXPECT_TRUE(UIBlurManager::TryGetPhysicalFullScreenBlurVertices(&big, &vertices));
    EXPECT_NE(vertices[0], vertices[2]);
    std::vector<Vector3> untouched(4, Vector3(-7));
    for (auto [w, h] : {std::pair{2397.0f, 1078.0f}, std::pair{2398.0f, 1077.0f}}) {
        ui::DisplayObject small;
        small.SetSize(w, h);
        EXPECT_FALSE(UIBlurManager::TryGetPhysicalFullScreenBlurVertices(&small, &untouched));
    }
    // A refused call leaves the caller's vertices as they were, so the caller can go on with its
    // ordinary quad.
    EXPECT_EQ(untouched[0], Vector3(-7));
    std::vector<Vector3> three(3);
    // The quad needs four corners, so a list of three is refused even for an object that is large
    // enough.
    EXPECT_FALSE(UIBlurManager::TryGetPhysicalFullScreenBlurVertices(&big, &three));
    EXPECT_FALSE(UIBlurManager::TryGetPhysicalFullScreenBlurVertices(nullptr, &vertices));

    root_->SetSize(1920, 1080);
    ui::DisplayObject narrow;
    // Without side margins the band is the root itself, 1920 x 1080. The same tolerance of 2 units
    // makes 1918 the smallest accepted width.
    narrow.SetSize(1918, 1078);
    EXPECT_TRUE(UIBlurManager::TryGetPhysicalFullScreenBlurVertices(&narrow, &vertices));
    narrow.SetSize(1917, 1078);
    EXPECT_FALSE(UIBlurManager::TryGetPhysicalFullScreenBlurVertices(&narrow, &vertices));
}

TEST_F(UIBlurManagerTest, FullScreenQuadReachesThePhysicalEdgesAroundTheSafeArea) {
    engine::Screen::SetSafeArea(Rect{40, 0, 1840, 1080});  // 40-pixel insets left and right
    std::vector<Vector3> v(4);
    ui::DisplayObject full;
    full.SetSize(1920, 1080);
    ASSERT_TRUE(UIBlurManager::TryGetPhysicalFullScreenBlurVertices(&full, &v));
    auto node = root_->displayObject()->node();
    // The vertices are in world space and are taken back into the root's local space for
    // comparison. Index 1 is the top left corner and index 3 the bottom right.
    const Vector3 topLeft = node->InverseTransformPoint(v[1]);
    const Vector3 bottomRight = node->InverseTransformPoint(v[3]);
    EXPECT_NEAR(topLeft.x, -40.0f, 1e-3);
    EXPECT_NEAR(topLeft.y, 0.0f, 1e-3);
    // The inset is added outside the root on both sides: 0 - 40 = -40 on the left and 1920 + 40 =
    // 1960 on the right. Local y points up, so the bottom edge is at -1080.
    EXPECT_NEAR(bottomRight.x, 1960.0f, 1e-3);
    EXPECT_NEAR(bottomRight.y, -1080.0f, 1e-3);
}

TEST_F(UIBlurManagerTest, ReleaseOf3DTextureFreesTextureAndHandle) {
    UIBlurManager::Release3DRtForUI();  // nothing held: nothing happens
    auto rt = std::make_shared<engine::RenderTexture>(64, 64);
    // The texture is really created first, so that IsCreated() turning false can be put down to
    // the release. The local pointers keep texture and handle alive for the checks after the
    // manager has dropped its own.
    rt->Create();
    auto handle = std::make_shared<engine::RenderTargetHandle>(rt, "3DInUI");
    UIBlurManager::setRtFor3DInUI(rt);
    UIBlurManager::setRtHandleFor3DInUI(handle);
    UIBlurManager::Release3DRtForUI();
    EXPECT_FALSE(rt->IsCreated());
    EXPECT_TRUE(handle->released());
    EXPECT_EQ(UIBlurManager::RtFor3DInUI(), nullptr);
    EXPECT_EQ(UIBlurManager::RtHandleFor3DInUI(), nullptr);
}

TEST_F(UIBlurManagerTest, CameraBlurSwitchReachesTheManagerWhileTheUiModuleRuns) {
    {
        // The client lives only in this block, and its destruction shuts the UI module down.
        ClientContext client({&UiModule()});
        CameraStaticFunction::SetCameraBlur(true, nullptr);
        EXPECT_TRUE(UIBlurManager::IsOn());
        CameraStaticFunction::SetCameraBlur(false, camera_);
        EXPECT_FALSE(UIBlurManager::IsOn());
        // The blur is left on when the module goes, so the flag is still set after the block.
        CameraStaticFunction::SetCameraBlur(true, nullptr);
    }
    // The module's shutdown took the switch out again: the call is a no-op then.
    EXPECT_FALSE(static_cast<bool>(CameraStaticFunction::uiBlurSwitch));
    // The flag is cleared by hand, otherwise the value left over from the block would hide whether
    // the next call had any effect.
    UIBlurManager::setIsOn(false);
    CameraStaticFunction::SetCameraBlur(true, nullptr);
    EXPECT_FALSE(UIBlurManager::IsOn());
}

}  // namespace
}  // namespace stalwyn
