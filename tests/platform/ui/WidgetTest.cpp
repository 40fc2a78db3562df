// Views built from a packed fixture package: controllers and gears, buttons, lists, loaders,
// transitions, text objects, progress bars, groups, sorting order and the nesting guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixturePackages.h"
#include "UiFixture.h"
#include "platform/engine/Time.h"
#include "platform/ui/text/TextSettings.h"
#include "platform/ui/widgets/states/Controller.h"
#include "platform/ui/widgets/controls/GButton.h"
#include "platform/ui/widgets/elements/GGraph.h"
#include "platform/ui/widgets/object/GGroup.h"
#include "platform/ui/package/PackageFields.h"
#include "platform/ui/widgets/elements/GImage.h"
#include "platform/ui/widgets/scrolling/GList.h"
#include "platform/ui/widgets/elements/GLoader.h"
#include "platform/ui/widgets/elements/GMovieClip.h"
#include "platform/ui/widgets/controls/GProgressBar.h"
#include "platform/ui/widgets/textfields/GTextInput.h"
#include "platform/ui/widgets/elements/GoWrapper.h"
#include "platform/ui/widgets/states/Transition.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystemRenderer.h"

namespace stalwyn::test {
namespace {

using namespace ui;

class WidgetTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        pkg_ = AddSource(kCommonSource);
        view_ = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject("Common", "Main"));
        ASSERT_TRUE(view_);
        GRoot::inst()->AddChild(view_);
    }
    template <class T>
    std::shared_ptr<T> Child(const std::string& name) {
        return std::dynamic_pointer_cast<T>(view_->GetChild(name));
    }
    std::shared_ptr<UIPackage> pkg_;
    std::shared_ptr<GComponent> view_;
};

TEST_F(WidgetTest, AViewHasItsChildrenAndData) {
    EXPECT_EQ(view_->numChildren(), 10);
    EXPECT_EQ(view_->width(), 1920);
    ASSERT_TRUE(view_->dataText());
    EXPECT_EQ(*view_->dataText(), "autoResize=true");
    auto bg = Child<GImage>("img_bgFullScreen");
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->width(), 1920);
    EXPECT_EQ(bg->resourceURL(), "ui://cmn1i0");
    EXPECT_TRUE(view_->onStage());
    EXPECT_TRUE(view_->displayObject()->IsDescendantOf(GRoot::inst()->displayObject().get()));
}

TEST_F(WidgetTest, AControllerPageShowsAndHidesItsGearedChildren) {
    auto busy = view_->GetChild("busyText");
    auto c = view_->GetController("c_state");
    ASSERT_TRUE(busy && c);
    EXPECT_FALSE(busy->internalVisible());
    EXPECT_FALSE(busy->displayObject()->visible());
    int changes = 0;
    c->onChanged()->Add([&]() { ++changes; });
    c->setSelectedPage("busy");
    EXPECT_TRUE(busy->displayObject()->visible());
    c->setSelectedIndex(1);  // same page: no event
    c->setSelectedIndex(7);  // out of range: ignored
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(c->selectedPage(), "busy");
}

TEST_F(WidgetTest, ACheckButtonTogglesOnClickAndDrivesItsButtonController) {
    auto check = Child<GButton>("check");
    ASSERT_TRUE(check);
    EXPECT_EQ(check->mode, GButton::ButtonMode::Check);
    int changed = 0, sounds = 0;
    check->onChanged()->Add([&]() { ++changed; });
    GButton::clickSound = [&](GButton&) { ++sounds; };
    // The button sits at (100, 100) in the view, which the root shows unscaled at 1920 x 1080.
    Tap(0, 150, 120);
    EXPECT_TRUE(check->selected());
    EXPECT_EQ(check->GetController("button")->selectedPage(), "down");
    Tap(0, 150, 120);
    EXPECT_FALSE(check->selected());
    EXPECT_EQ(check->GetController("button")->selectedPage(), "up");
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(sounds, 2);
    GButton::clickSound = nullptr;
}

TEST_F(WidgetTest, ListsBuildPoolAndRenderTheirItems) {
    auto list = Child<GList>("list");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->numItems(), 2);
    EXPECT_EQ(std::dynamic_pointer_cast<GButton>(list->GetChildAt(0))->title(), "first");
    EXPECT_EQ(list->GetChildAt(1)->name, "two");
    EXPECT_EQ(list->GetChildAt(1)->y(), 60);  // 50 high plus a gap of 10

    std::vector<int> rendered;
    list->itemRenderer = [&](int i, const GObject::Ptr& item) {
        rendered.push_back(i);
        std::dynamic_pointer_cast<GButton>(item)->setTitle("row " + std::to_string(i));
    };
    list->setNumItems(5);
    EXPECT_EQ(rendered, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(list->GetChildAt(2)->name, "item_3");
    list->setNumItems(1);
    EXPECT_EQ(list->itemPool().count(), 4);
    list->setNumItems(3);  // two come back from the pool
    EXPECT_EQ(list->itemPool().count(), 2);

    int clicked = -1;
    list->onClickItem()->Add([&](EventContext& c) {
        auto item = std::dynamic_pointer_cast<GObject>(std::get<std::shared_ptr<EventDispatcher>>(c.data));
        clicked = list->GetChildIndex(item.get());
    });
    Tap(0, 1050, 100 + 60 + 25);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(list->selectedIndex(), 1);
    list->ResizeToFit(3);
    EXPECT_EQ(list->height(), 170);
}

TEST_F(WidgetTest, AVirtualListBuildsOnlyTheItemsInView) {
    auto list = Child<GList>("list");
    list->SetVirtual();
    std::vector<int> rendered;
    list->itemRenderer = [&](int i, const GObject::Ptr&) { rendered.push_back(i); };
    list->setNumItems(1000);
    EXPECT_EQ(list->numItems(), 1000);
    // 400 high, items 60 apart: seven and one more in view.
    EXPECT_EQ(list->numChildren(), 8);
    EXPECT_EQ(rendered.size(), 8u);
    rendered.clear();
    list->ScrollToView(500, false, true);
    EXPECT_EQ(rendered.front(), 500);
    EXPECT_EQ(list->ChildIndexToItemIndex(0), 500);
    EXPECT_FLOAT_EQ(list->scrollPane()->contentHeight(), 60.0f * 1000 - 10);
    EXPECT_FLOAT_EQ(list->scrollPane()->posY(), 500 * 60.0f);
    // Without setFirst the list scrolls the least that shows the item: up to its top edge, or
    // down until its bottom edge is the view's.
    list->ScrollToView(400);
    EXPECT_FLOAT_EQ(list->scrollPane()->posY(), 400 * 60.0f);
    list->ScrollToView(410);
    EXPECT_FLOAT_EQ(list->scrollPane()->posY(), 410 * 60.0f + 50 - 400);
}

TEST_F(WidgetTest, LoadersShowPackageImagesComponentsAndExternalContent) {
    auto loader = Child<GLoader>("img_bgFullScreenLoader");
    ASSERT_TRUE(loader && loader->texture());
    EXPECT_EQ(loader->texture()->width, 64);
    loader->setUrl("ui://Common/Bar");
    ASSERT_TRUE(loader->component());
    EXPECT_EQ(loader->component()->width(), 300);
    EXPECT_EQ(loader->displayObject()->effectiveSortingOrder(), loader->component()->displayObject()->effectiveSortingOrder());
    loader->setUrl("https://example.invalid/a.png");
    EXPECT_FALSE(loader->component());
    EXPECT_FALSE(loader->texture());
    EXPECT_EQ(loader->externalLoads(), 1);
}

// An extension that answers external loads later and counts what it gives back.
class CountingLoader : public GLoader {
public:
    static inline int freed = 0;
    static inline std::vector<CountingLoader*> pending;
    void Answer() { onExternalLoadSuccess(std::make_shared<NTexture>()); }

protected:
    void LoadExternal() override { pending.push_back(this); }
    void FreeExternal(const std::shared_ptr<NTexture>&) override { ++freed; }
};

TEST_F(WidgetTest, TheLoaderExtensionTakesExternalLoads) {
    CountingLoader::freed = 0;
    CountingLoader::pending.clear();
    UIObjectFactory::SetLoaderExtension([] { return std::make_shared<CountingLoader>(); });
    auto loader = std::dynamic_pointer_cast<CountingLoader>(UIObjectFactory::NewObject(ObjectType::Loader));
    ASSERT_TRUE(loader);
    loader->setUrl("Assets/Res/a.png");
    ASSERT_EQ(CountingLoader::pending.size(), 1u);
    loader->Answer();
    EXPECT_TRUE(loader->texture());
    loader->setUrl("Assets/Res/b.png");
    EXPECT_EQ(CountingLoader::freed, 1);
    loader->Answer();
    loader->Dispose();
    EXPECT_EQ(CountingLoader::freed, 2);
    EXPECT_TRUE(loader->isDisposed());
}

TEST_F(WidgetTest, ATransitionTweensRunsHooksAndCompletes) {
    auto t = view_->GetTransition("show");
    auto check = view_->GetChild("check");
    ASSERT_TRUE(t && check);
    std::vector<std::string> log;
    t->SetHook("begin", [&] { log.push_back("begin"); });
    t->SetHook("moved", [&] { log.push_back("moved"); });
    std::vector<std::string> sounds;
    Transition::soundHook = [&](const std::string& s, float) { sounds.push_back(s); };
    bool done = false;
    t->Play([&] { done = true; });
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    EXPECT_FLOAT_EQ(check->alpha(), 0.0f);
    Step(1, 0.25f);
    EXPECT_NEAR(check->alpha(), 0.5f, 1e-5);
    Step(1, 0.25f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(t->playing());
    EXPECT_FLOAT_EQ(check->alpha(), 1.0f);
    EXPECT_EQ(check->x(), 300);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "moved"}));
    EXPECT_EQ(sounds, std::vector<std::string>{"event:/ui/whoosh"});
    Transition::soundHook = nullptr;
}

TEST_F(WidgetTest, TransitionTimeFollowsItsScaleAndTheEngineScaleUnlessIgnored) {
    auto t = view_->GetTransition("show");
    auto check = view_->GetChild("check");
    engine::Time::setTimeScale(0.5f);
    t->ignoreEngineTimeScale = false;
    t->timeScale = 2.0f;
    t->Play();
    Step(1, 0.25f);  // 0.25 x 0.5 x 2
    EXPECT_NEAR(check->alpha(), 0.5f, 1e-5);
    t->Stop(true, false);
    EXPECT_FLOAT_EQ(check->alpha(), 1.0f);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(WidgetTest, TextObjectsKeepTheirSetUpAndPasswordsAreMasked) {
    auto busy = Child<GTextField>("busyText");
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->text(), "please wait");
    EXPECT_EQ(busy->textFormat().font, TextSettings::defaultFont());
    EXPECT_EQ(busy->textFormat().size, 24);

    auto input = Child<GTextInput>("password");
    ASSERT_TRUE(input);
    int changed = 0;
    input->onChanged()->Add([&]() { ++changed; });
    input->setText("12");  // from code: no event
    input->InsertText("34567");
    EXPECT_EQ(input->text(), "123456");
    EXPECT_EQ(input->displayText(), "******");
    input->InsertText("8");  // already full
    input->DeleteText();
    EXPECT_EQ(input->text(), "12345");
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(input->promptText(), "PIN");
}

// A text engine stand-in: 10 pixels per byte, 20 per line.
class FixedWidthLayout : public TextLayoutHook {
public:
    TextLayoutResult Layout(GTextField&, const std::string& text, float) override {
        return {static_cast<float>(text.size()) * 10.0f, 20.0f, 1};
    }
    std::string ResolveFontName(const GTextField&, const std::string& font) override { return font + "-dyn"; }
};

TEST_F(WidgetTest, TextLayoutGoesThroughTheInstalledHook) {
    SetTextLayoutHook(std::make_shared<FixedWidthLayout>());
    auto view = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject("Common", "Main"));
    auto busy = std::dynamic_pointer_cast<GTextField>(view->GetChild("busyText"));
    EXPECT_EQ(busy->textFormat().font, TextSettings::defaultFont() + "-dyn");
    EXPECT_EQ(busy->width(), 110);  // "please wait", auto-sized
    busy->setText("ok");
    EXPECT_EQ(busy->width(), 20);
    EXPECT_EQ(busy->textHeight(), 20);
}

TEST_F(WidgetTest, ProgressBarsSizeTheirBarAndTitle) {
    auto bar = Child<GProgressBar>("bar");
    ASSERT_TRUE(bar);
    EXPECT_DOUBLE_EQ(bar->percent(), 0.5);
    EXPECT_EQ(bar->GetChild("bar")->width(), 150);
    EXPECT_EQ(std::dynamic_pointer_cast<GTextField>(bar->GetChild("title"))->text(), "30/60");
    bar->TweenValue(60, 1.0f);
    Step(1, 0.5f);
    EXPECT_EQ(bar->GetChild("bar")->width(), 225);
    Step(1, 0.5f);
    EXPECT_EQ(bar->GetChild("bar")->width(), 300);
}

TEST_F(WidgetTest, GroupsBoundTheirMembersAndMoveAndHideThem) {
    auto g = Child<GGroup>("g");
    ASSERT_TRUE(g);
    g->EnsureBoundsCorrect();
    EXPECT_EQ(g->x(), 10);
    EXPECT_EQ(g->width(), 50);
    EXPECT_EQ(g->height(), 40);
    g->SetXY(110, 10);
    EXPECT_EQ(view_->GetChild("a")->x(), 110);
    EXPECT_EQ(view_->GetChild("b")->x(), 140);
    g->setVisible(false);
    EXPECT_FALSE(view_->GetChild("b")->displayObject()->visible());
}

TEST_F(WidgetTest, SortingOrderKeepsChildrenAboveTheRest) {
    auto top = UIObjectFactory::NewObject(ObjectType::Graph);
    top->setSortingOrder(5);
    view_->AddChild(top);
    auto plain = UIObjectFactory::NewObject(ObjectType::Graph);
    view_->AddChild(plain);
    EXPECT_EQ(view_->GetChildIndex(top.get()), view_->numChildren() - 1);
    EXPECT_EQ(view_->GetChildIndex(plain.get()), view_->numChildren() - 2);
    EXPECT_EQ(view_->container()->GetChildIndex(top->displayObject().get()), view_->numChildren() - 1);
}

TEST_F(WidgetTest, AComponentContainingItselfStopsAtTheNestingLimit) {
    auto loop = UIPackage::CreateObject("Common", "Loop");
    ASSERT_TRUE(loop);
    int depth = 0;
    for (auto c = std::dynamic_pointer_cast<GComponent>(loop); c && c->numChildren() > 0;
         c = std::dynamic_pointer_cast<GComponent>(c->GetChildAt(0)))
        ++depth;
    EXPECT_EQ(depth, UIObjectFactory::kMaxNesting - 1);
}

TEST_F(WidgetTest, DisposedObjectsStayValidAndLeaveTheTree) {
    auto check = view_->GetChild("check");
    auto node = check->displayObject()->node();
    view_->Dispose();
    EXPECT_TRUE(view_->isDisposed());
    EXPECT_TRUE(check->isDisposed());
    EXPECT_EQ(view_->parent(), nullptr);
    EXPECT_EQ(GRoot::inst()->GetChildIndex(view_.get()), -1);
    check->SetXY(5, 5);  // ignored
    EXPECT_NE(check->x(), 5);
    Step();
    EXPECT_FALSE(node->IsAlive());
}

TEST_F(WidgetTest, NodeWrappersCarryEngineNodesInsideTheUi) {
    auto graph = std::dynamic_pointer_cast<GGraph>(UIObjectFactory::NewObject(ObjectType::Graph));
    view_->AddChild(graph);
    auto model = engine::Node::Create("model");
    auto wrapper = std::make_shared<GoWrapper>(model);
    graph->SetNativeObject(wrapper);
    EXPECT_EQ(model->parent(), wrapper->node().get());
    EXPECT_TRUE(wrapper->node()->IsChildOf(*stage().node()));
    graph->setVisible(false);
    EXPECT_FALSE(model->activeInHierarchy());
    wrapper->Dispose();
    Step();
    EXPECT_TRUE(model->IsAlive());

    // Wrapped with cloneMaterial, a particle effect draws with its own copies of the materials.
    auto effect = engine::Node::Create("effect");
    auto spark = engine::Node::Create("spark", effect);
    auto renderer = spark->AddComponent<render::ParticleSystemRenderer>();
    auto shared = std::make_shared<render::Material>("Particles/Additive", "Spark");
    renderer->setSharedMaterial(shared);
    auto plain = std::make_shared<GoWrapper>();
    plain->SetWrapTarget(effect, false);
    EXPECT_EQ(renderer->sharedMaterial(), shared);
    auto cloning = std::make_shared<GoWrapper>();
    cloning->SetWrapTarget(effect, true);
    EXPECT_NE(renderer->sharedMaterial(), shared);
    EXPECT_EQ(renderer->sharedMaterial()->shader(), shared->shader());
    plain->Dispose();
    cloning->Dispose();
}

}  // namespace
}  // namespace stalwyn::test

namespace stalwyn::test {
namespace {

class MovieClipTest : public UiTest {
protected:
    std::shared_ptr<GMovieClip> Clip() {
        AddSource(R"json({"id": "mc1", "name": "Clips", "items": [
          {"type": "movieclip", "id": "spin", "name": "Spin", "width": 10, "height": 10, "interval": 0.1, "frames": 4}]})json");
        auto clip = std::dynamic_pointer_cast<GMovieClip>(UIPackage::CreateObject("Clips", "Spin"));
        EXPECT_TRUE(clip);
        GRoot::inst()->AddChild(clip);
        return clip;
    }
    /// The frames shown after each of `n` steps of `dt`.
    static std::vector<int> Frames(GMovieClip& clip, int n, float dt = 0.1f) {
        std::vector<int> frames;
        for (int i = 0; i < n; ++i) {
            clip.Advance(dt);
            frames.push_back(clip.frame());
        }
        return frames;
    }
};

TEST_F(MovieClipTest, FramesAdvanceWithDelaysSwingAndRepeatDelay) {
    auto clip = Clip();
    clip->setPlaying(false);  // stepped by hand below
    clip->setPlaying(true);
    clip->frameDelays = {0, 0.1f};  // frame 1 shows twice as long
    EXPECT_EQ(Frames(*clip, 6), (std::vector<int>{1, 1, 2, 3, 0, 1}));
    clip->frameDelays.clear();
    clip->setFrame(0);
    clip->swing = true;
    EXPECT_EQ(Frames(*clip, 7), (std::vector<int>{1, 2, 3, 2, 1, 0, 1}));
    clip->swing = false;
    clip->setFrame(3);
    clip->repeatDelay = 0.2f;
    EXPECT_EQ(Frames(*clip, 5), (std::vector<int>{0, 0, 0, 1, 2}));
    // On the stage the toolkit's frames drive it.
    clip->repeatDelay = 0;
    clip->setFrame(0);
    Step(6, 1.0f / 60.0f);
    EXPECT_EQ(clip->frame(), 1);
}

TEST_F(MovieClipTest, PlaySettingsPlayARangeAFewTimesAndEndOnAFrame) {
    auto clip = Clip();
    int ends = 0;
    clip->onPlayEnd()->Add([&ends] { ++ends; });
    clip->SetPlaySettings(1, 3, 2, 0);
    EXPECT_EQ(clip->frame(), 1);
    EXPECT_EQ(Frames(*clip, 7), (std::vector<int>{2, 3, 1, 2, 3, 0, 0}));
    EXPECT_EQ(ends, 1);
}

TEST_F(MovieClipTest, FramesFromThePackageShowTheirImagesForTheirDelays) {
    AddSource(R"json({"id": "mc2", "name": "Frames", "items": [
      {"type": "image", "id": "f0", "name": "F0", "width": 8, "height": 8, "drawRect": [0, 0, 8, 8]},
      {"type": "image", "id": "f1", "name": "F1", "width": 8, "height": 8, "drawRect": [8, 0, 8, 8]},
      {"type": "movieclip", "id": "blink", "name": "Blink", "width": 8, "height": 8, "interval": 0.1,
       "swing": true, "repeatDelay": 0.5,
       "frames": [{"sprite": "f0"}, {"sprite": "f1", "delay": 0.1}, {"sprite": "gone"}]}]})json");
    std::vector<std::string> warnings;
    const auto subscription = engine::Console::Subscribe(
        [&warnings](const std::string& text, const std::string&, engine::LogType) { warnings.push_back(text); });
    auto clip = std::dynamic_pointer_cast<GMovieClip>(UIPackage::CreateObject("Frames", "Blink"));
    engine::Console::Unsubscribe(subscription);
    EXPECT_EQ(warnings, std::vector<std::string>{"movie clip 'Blink' frame 2: no image 'gone' in package 'Frames'"});
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frameCount(), 3);
    EXPECT_TRUE(clip->swing);
    EXPECT_FLOAT_EQ(clip->repeatDelay, 0.5f);
    EXPECT_EQ(clip->frameDelays, (std::vector<float>{0, 0.1f, 0}));
    auto pkg = UIPackage::GetByName("Frames");
    ASSERT_TRUE(clip->texture());
    EXPECT_EQ(clip->texture(), pkg->GetItemAsset(*pkg->GetItem("f0")));
    EXPECT_FLOAT_EQ(clip->texture()->region.x, 0);
    clip->setPlaying(false);
    clip->setPlaying(true);
    // Frame 1 shows for 0.2 s, frame 2 (no image) shows nothing, then the swing comes back.
    EXPECT_EQ(Frames(*clip, 5), (std::vector<int>{1, 1, 2, 1, 1}));
    clip->setFrame(1);
    EXPECT_FLOAT_EQ(clip->texture()->region.x, 8);
    clip->setFrame(2);
    EXPECT_FALSE(clip->texture());
}

TEST_F(MovieClipTest, AnItemWrittenBeforeClipsCarriedTheirFramesStillReads) {
    // The older layout ends a movie clip item after its frame count.
    auto strings = std::make_shared<StringTable>();
    ByteWriter w(strings);
    w.WriteByte(static_cast<uint8_t>(PackageItemType::MovieClip));
    for (const char* text : {"c", "Clip", ""}) w.WriteS(text);
    w.WriteBool(true);
    w.WriteInt(10);
    w.WriteInt(10);
    w.WriteFloat(0.2f);
    w.WriteInt(4);
    auto bytes = std::make_shared<const std::vector<uint8_t>>(w.bytes());
    ByteReader r(bytes, 0, bytes->size(), std::make_shared<const std::vector<std::string>>(strings->list));
    fields::FieldReader io(r);
    io.LimitTo(r.length());
    ItemData item;
    fields::ItemHeadFields(io, item);
    fields::ItemTypeFields(io, item);
    EXPECT_EQ(item.name, "Clip");
    EXPECT_FLOAT_EQ(item.interval, 0.2f);
    EXPECT_EQ(item.frameCount, 4);
    EXPECT_FALSE(item.swing);
    EXPECT_TRUE(item.frames.empty());
    EXPECT_EQ(r.remaining(), 0u);
}

}  // namespace
}  // namespace stalwyn::test
