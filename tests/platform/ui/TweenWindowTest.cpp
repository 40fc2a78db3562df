// Tweens on the stage's timers, windows, pop-up menus and drag and drop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/engine/Time.h"
#include "platform/ui/events/DragDropManager.h"
#include "platform/ui/tween/GTween.h"
#include "platform/ui/widgets/controls/GButton.h"
#include "platform/ui/widgets/elements/GLoader.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "platform/ui/widgets/windows/PopupMenu.h"
#include "platform/ui/widgets/object/Relations.h"
#include "platform/ui/widgets/windows/Window.h"

namespace stalwyn::test {
namespace {

using namespace ui;

class TweenWindowTest : public UiTest {};

TEST_F(TweenWindowTest, ATweenEasesToItsEndRepeatsWithYoyoAndCompletesOnce) {
    std::vector<float> seen;
    int completed = 0;
    GTween::To(0.0f, 10.0f, 1.0f)
        ->SetEase(EaseType::Linear)
        .SetRepeat(1, true)
        .OnUpdate([&](GTweener& t) { seen.push_back(t.value().x); })
        .OnComplete([&](GTweener&) { ++completed; });
    Step(1, 0.5f);
    Step(1, 1.0f);  // half way back
    Step(1, 1.0f);  // done
    Step(1, 1.0f);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[0], 5.0f);
    EXPECT_FLOAT_EQ(seen[1], 5.0f);
    EXPECT_FLOAT_EQ(seen[2], 0.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(GTween::runningCount(), 0);
}

TEST_F(TweenWindowTest, ATweenOnADisposedTargetStopsWithoutCallingBack) {
    auto target = UIObjectFactory::NewObject(ObjectType::Graph);
    int updates = 0;
    GTween::To(0.0f, 1.0f, 1.0f)->SetTarget(target).OnUpdate([&](GTweener&) { ++updates; });
    Step(1, 0.1f);
    EXPECT_TRUE(GTween::IsTweening(target.get()));
    target->Dispose();
    Step(1, 0.1f);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(GTween::IsTweening(target.get()));
    // Engine time scale is ignored unless asked for.
    engine::Time::setTimeScale(0.0f);
    float last = -1;
    GTween::To(0.0f, 1.0f, 1.0f)->SetEase(EaseType::Linear).OnUpdate([&](GTweener& t) { last = t.value().x; });
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(last, 0.5f);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(TweenWindowTest, WindowsShowOnTheRootAndTellTheirOwner) {
    auto content = std::static_pointer_cast<GComponent>(UIObjectFactory::NewObject(ObjectType::Component));
    content->SetSize(400, 300);
    auto w = Window::Create(content);
    std::vector<std::string> log;
    w->onShown()->Add([&]() { log.push_back("shown"); });
    w->onHidden()->Add([&]() { log.push_back("hidden"); });
    w->Show();
    w->Show();
    EXPECT_TRUE(w->isShowing());
    w->CenterOn();
    EXPECT_EQ(w->x(), 760);
    EXPECT_EQ(w->y(), 390);
    w->Hide();
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "hidden"}));
}

TEST_F(TweenWindowTest, AModalWindowShowsOverALayerThatTakesTheTouchesBeneath) {
    auto root = GRoot::inst();
    auto under = std::static_pointer_cast<GButton>(UIObjectFactory::NewObject(ObjectType::Button));
    under->SetSize(200, 100);
    root->AddChild(under);
    int clicks = 0;
    under->onClick()->Add([&clicks] { ++clicks; });
    auto content = std::static_pointer_cast<GComponent>(UIObjectFactory::NewObject(ObjectType::Component));
    content->SetSize(400, 300);
    auto w = Window::Create(content);
    w->modal = true;
    w->Show();
    w->CenterOn();
    ASSERT_TRUE(root->modalLayer());
    EXPECT_EQ(root->GetChildIndex(root->modalLayer().get()), root->GetChildIndex(w.get()) - 1);
    Tap(0, 50, 50);  // on the button, outside the window: the layer takes it
    EXPECT_EQ(clicks, 0);
    w->Hide();
    EXPECT_FALSE(root->modalLayer());
    Tap(0, 50, 50);
    EXPECT_EQ(clicks, 1);
    // A plain window has no layer; making it modal while it shows adds one.
    w->modal = false;
    w->Show();
    EXPECT_FALSE(root->modalLayer());
    w->setModal(true);
    EXPECT_TRUE(root->modalLayer());
    w->Hide();
}

TEST_F(TweenWindowTest, APopupMenuRunsTheChosenItemAndCloses) {
    PopupMenu menu;
    std::string chosen;
    menu.AddItem("copy", [&] { chosen = "copy"; });
    menu.AddItem("paste", [&] { chosen = "paste"; });
    menu.Show();
    ASSERT_TRUE(menu.isShowing());
    EXPECT_EQ(menu.contentPane()->height(), 80);
    // A tap on the second item (the menu sits at the last touch, 0, 0).
    Tap(0, 100, 60);
    EXPECT_EQ(chosen, "paste");
    EXPECT_FALSE(menu.isShowing());
}

TEST_F(TweenWindowTest, DragAndDropDeliversTheDataWhereTheTouchEnds) {
    auto source = UIObjectFactory::NewObject(ObjectType::Graph);
    source->SetSize(100, 100);
    auto target = std::static_pointer_cast<GComponent>(UIObjectFactory::NewObject(ObjectType::Component));
    target->SetXY(1000, 500);
    target->SetSize(300, 300);
    GRoot::inst()->AddChild(source);
    GRoot::inst()->AddChild(target);
    std::string dropped;
    target->AddEventListener("onDrop", [&](EventContext& c) { dropped = c.dataText(); });
    source->AddEventListener("onTouchBegin", [&]() { DragDropManager::inst().StartDrag(source, "ui://none", std::string("card 7")); });
    Touch(0, TouchPhase::Began, 50, 50);
    EXPECT_TRUE(DragDropManager::inst().dragging());
    Touch(0, TouchPhase::Moved, 1100, 600);
    EXPECT_EQ(DragDropManager::inst().dragAgent()->x(), 1100);
    Touch(0, TouchPhase::Ended, 1100, 600);
    EXPECT_FALSE(DragDropManager::inst().dragging());
    EXPECT_EQ(dropped, "card 7");
}

TEST_F(TweenWindowTest, RelationsKeepASizeFollowingItsTarget) {
    auto parent = std::static_pointer_cast<GComponent>(UIObjectFactory::NewObject(ObjectType::Component));
    parent->SetSize(500, 400);
    auto child = UIObjectFactory::NewObject(ObjectType::Graph);
    child->SetSize(100, 50);
    parent->AddChild(child);
    child->relations()->Add(parent, RelationType::Width);
    parent->SetSize(600, 400);
    EXPECT_EQ(child->width(), 200);
    child->relations()->ClearAll();
    parent->SetSize(700, 400);
    EXPECT_EQ(child->width(), 200);
}

}  // namespace
}  // namespace stalwyn::test
