// The stage's draw orders and graphics values after idle frames: every change that can move an
// order or a value is seen by the next tick, whose result is what a full assignment over the
// tree gives, and a change that cannot leaves the tick with nothing to assign.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/render/Material.h"
#include "platform/ui/display/Container.h"
#include "platform/ui/display/TextField.h"
#include "platform/ui/text/FixedTestFont.h"
#include "platform/ui/text/MeshGraphics.h"
#include "platform/ui/text/TextLayout.h"

namespace stalwyn::test {
namespace {

using ui::ChildrenRenderOrder;
using ui::Container;
using ui::DisplayObject;

// Changes a small display tree on the stage one way per case and compares what the next tick
// assigns with orders worked out independently. Tree builds the objects, Step runs the frames,
// ExpectedOrders walks the stage for the wanted numbers and ExpectAsAssigned compares them with
// what the objects hold. A snapshot from Orders, taken before the change, supplies the wanted
// order of objects that have left the stage. The stage's stale flag is read between the change and
// the tick, as it tells whether a new assignment is due. The second test does the same for a text
// field whose images come and go.
constexpr const char* kGlowValue = "_AlphaMaskThread";

/// root { a { a1, a2 }, b (with graphics), c { c1, c2, c3 } } on the stage.
struct Tree {
    std::shared_ptr<Container> root, a, c;
    std::shared_ptr<DisplayObject> a1, a2, b, c1, c2, c3;
    // The objects only point at these graphics, and members are destroyed in reverse order, so the
    // graphics go before b does. That is why the test clears b->graphics before a Tree ends.
    ui::MeshGraphics bGraphics, spareGraphics;
    // Looked up by name, so names must be unique: a second Make with the same name would replace
    // the entry. Objects a case makes during its change land here too and are checked with the
    // rest.
    std::map<std::string, DisplayObject*> all;
    std::vector<std::shared_ptr<DisplayObject>> made;

    /// An object the tree keeps alive, whether on the stage or not.
    template <class T>
    std::shared_ptr<T> Make(const char* name) {
        auto d = std::make_shared<T>();
        d->setName(name);
        all[name] = d.get();
        made.push_back(d);
        return d;
    }
    // The root joins the stage last, with its subtree complete. As the stage's only child it gives
    // root 1, a 2, a1 3, a2 4, b 5, c 6, c1 7, c2 8 and c3 9.
    void Build(ui::Stage& stage) {
        root = Make<Container>("root");
        a = Make<Container>("a");
        c = Make<Container>("c");
        a1 = Make<DisplayObject>("a1");
        a2 = Make<DisplayObject>("a2");
        b = Make<DisplayObject>("b");
        c1 = Make<DisplayObject>("c1");
        c2 = Make<DisplayObject>("c2");
        c3 = Make<DisplayObject>("c3");
        b->graphics = &bGraphics;
        a->AddChild(a1);
        a->AddChild(a2);
        c->AddChild(c1);
        c->AddChild(c2);
        c->AddChild(c3);
        root->AddChild(a);
        root->AddChild(b);
        root->AddChild(c);
        stage.AddChild(root);
    }
};

/// What a full assignment gives: orders from 1 in drawing order over visible objects, 0 below a
/// hidden one.
void ExpectedOrders(DisplayObject* d, bool drawn, int& next, std::map<const DisplayObject*, int>& out) {
    // A hidden parent passes false down, so descendants get 0 even when their own flag says
    // visible. With a hidden, a, a1 and a2 get 0 and b moves up from 5 to 2.
    const bool shown = drawn && d->visible();
    // The parent takes its number before its children are visited, and a hidden object uses none
    // up.
    out[d] = shown ? next++ : 0;
    if (const Container* c = d->asContainer())
        for (DisplayObject* child : c->ChildrenInDrawOrder()) ExpectedOrders(child, shown, next, out);
}

class DrawOrderTest : public UiTest {
protected:
    /// Every object on the stage has the order a full assignment gives and, when drawn, the
    /// graphics value of its glow; objects off the stage keep the orders in `before`.
    void ExpectAsAssigned(const std::map<std::string, DisplayObject*>& objects,
                          const std::map<std::string, int>& before) {
        std::map<const DisplayObject*, int> expected;
        // One counter runs through all children of the stage, so numbering goes on from one
        // subtree to the next.
        int next = 1;
        for (const auto& child : stage().children()) ExpectedOrders(child.get(), true, next, expected);
        for (const auto& [name, d] : objects) {
            SCOPED_TRACE(name);
            const auto it = expected.find(d);
            if (it == expected.end()) {
                const auto was = before.find(name);
                // A removed object keeps its last order: a1 taken out of a still reports 3. An
                // object missing from the snapshot was made by the change and has not been on the
                // stage, so 0 is expected.
                EXPECT_EQ(d->renderingOrder(), was == before.end() ? 0 : was->second) << "off the stage";
                continue;
            }
            EXPECT_EQ(d->renderingOrder(), it->second);
            if (it->second != 0) {
                // The default of -1 matches neither glow value, so a value that was not written
                // fails here. Objects with order 0 are left out, as their values are not drawn.
                EXPECT_FLOAT_EQ(d->materialValues().GetFloat(kGlowValue, -1.0f), d->Glow() ? 0.99f : 0.01f);
            }
        }
    }
    static std::map<std::string, int> Orders(const std::map<std::string, DisplayObject*>& objects) {
        std::map<std::string, int> out;
        for (const auto& [name, d] : objects) out[name] = d->renderingOrder();
        return out;
    }
};

TEST_F(DrawOrderTest, EveryChangeAfterIdleFramesIsAssignedAsAFullPassWould) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
        /// Whether the change can move an order (the next tick assigns them again).
        bool reassigns;
        /// Applied before the idle frames.
        std::function<void(Tree&)> before = nullptr;
    };
    const std::vector<Case> cases = {
        {"add a child deep down", [](Tree& t) { t.a->AddChildAt(t.Make<DisplayObject>("a0"), 0); }, true},
        {"add a subtree built off the stage",
         [](Tree& t) {
             // The index change happens inside sub before it is attached, so its children arrive
             // as sub2, sub1. The orders then run c 6, c1 7, sub 8, sub2 9, sub1 10, c2 11, c3 12.
             auto sub = t.Make<Container>("sub");
             sub->AddChild(t.Make<DisplayObject>("sub1"));
             sub->AddChild(t.Make<DisplayObject>("sub2"));
             sub->SetChildIndex(sub->GetChildAt(1).get(), 0);
             t.c->AddChildAt(sub, 1);
         },
         true},
        {"remove a child", [](Tree& t) { t.a->RemoveChild(t.a1.get()); }, true},
        {"remove a subtree", [](Tree& t) { t.root->RemoveChildAt(0); }, true},
        {"remove all children", [](Tree& t) { t.c->RemoveChildren(); }, true},
        {"detach children", [](Tree& t) {
             std::vector<const DisplayObject*> gone{t.c1.get(), t.c3.get()};
             // Sorts by address, so the list passed on does not follow child order. Only c2 stays
             // in c and moves from order 8 to 7.
             std::sort(gone.begin(), gone.end());
             t.c->DetachChildren(gone);
         },
         true},
        {"dispose a child", [](Tree& t) { t.c2->Dispose(); }, true},
        {"dispose a container", [](Tree& t) { t.a->Dispose(); }, true},
        {"move a child to another parent", [](Tree& t) { t.a->AddChild(t.c1); }, true},
        {"reorder children", [](Tree& t) { t.root->SetChildIndex(t.c.get(), 0); }, true},
        {"re-add a child at another index", [](Tree& t) { t.c->AddChildAt(t.c3, 0); }, true},
        {"hide a container", [](Tree& t) { t.a->setVisible(false); }, true},
        {"hide a leaf", [](Tree& t) { t.c1->setVisible(false); }, true},
        {"show a hidden container", [](Tree& t) { t.c->setVisible(true); }, true,
         [](Tree& t) { t.c->setVisible(false); }},
        {"draw the children descending", [](Tree& t) { t.root->setChildrenRenderOrder(ChildrenRenderOrder::Descent); },
         true},
        {"draw the children in an arch", [](Tree& t) { t.c->setChildrenRenderOrder(ChildrenRenderOrder::Arch); }, true},
        {"move the arch's apex", [](Tree& t) { t.c->setApexIndex(1); }, true,
         [](Tree& t) { t.c->setChildrenRenderOrder(ChildrenRenderOrder::Arch); }},
        {"an order set from outside", [](Tree& t) { t.b->setRenderingOrder(40); }, true},
        {"turn the glow on", [](Tree& t) { t.b->setGlow(true); }, false},
        {"turn the glow on without graphics", [](Tree& t) { t.c2->setGlow(true); }, false},
        {"draw with other graphics", [](Tree& t) { t.b->graphics = &t.spareGraphics; }, false},
        {"draw without graphics", [](Tree& t) { t.b->graphics = nullptr; }, false},
        {"change alpha", [](Tree& t) { t.a1->setAlpha(0.25f); }, false},
        {"move and resize", [](Tree& t) {
             t.a->SetXY(300, 200);
             t.b->SetSize(50, 70);
             t.c->SetScale(2, 2);
             t.c->setRotation(30);
         },
         false},
        {"clip children", [](Tree& t) { t.c->clipChildren = true; }, false},
        {"change the material and texture", [](Tree& t) {
             t.bGraphics.SetMaterial(std::make_shared<render::Material>("Widget/Text", "changed"));
             t.bGraphics.texture = std::make_shared<render::Material>("Widget/Text", "texture");
         },
         false},
        {"touchability", [](Tree& t) { t.a->setTouchable(false); }, false},
        {"the same visibility again", [](Tree& t) { t.a->setVisible(true); }, false},
        {"the same drawing order again", [](Tree& t) { t.c->setChildrenRenderOrder(ChildrenRenderOrder::Ascent); },
         false},
        {"change an object off the stage", [](Tree& t) {
             // Neither object reaches the stage, so hiding the container must not mark the stage's
             // orders stale, and both are expected to stay at 0.
             auto loose = t.Make<Container>("loose");
             loose->AddChild(t.Make<DisplayObject>("loose1"));
             loose->setVisible(false);
         },
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Tree t;
        t.Build(stage());
        // Runs before the idle frames so that the staleness it causes is used up by them, and the
        // flag read later reflects the change alone.
        if (k.before) k.before(t);
        Step(3);
        EXPECT_FALSE(stage().renderingOrdersStale());
        ExpectAsAssigned(t.all, Orders(t.all));
        // Must be taken before the change, since it holds the orders that removed objects are
        // expected to keep.
        const auto before = Orders(t.all);
        k.change(t);
        // Has to be read before the next Step, which brings the orders up to date and so clears
        // the flag.
        EXPECT_EQ(stage().renderingOrdersStale(), k.reassigns);
        // Cases that reassign nothing still depend on this tick: a glow turned on, or graphics
        // swapped for spareGraphics, must show the right glow value after it.
        Step();
        ExpectAsAssigned(t.all, before);
        // Idle again: the orders stay as they are.
        Step(2);
        ExpectAsAssigned(t.all, before);
        t.bGraphics.SetMaterial(nullptr);
        // Cleared while the graphics still exist, and the stage is emptied below so that the next
        // case numbers from 1 again.
        t.b->graphics = nullptr;
        stage().RemoveChildren();
        Step();
    }
}

TEST_F(DrawOrderTest, TextThatAddsOrDropsImagesMovesTheOrdersAfterIt) {
    ui::TextLayout layout;
    layout.SetFont(std::make_shared<FixedTestFont>());
    ui::TextFormat format;
    format.size = 20;
    layout.SetFormat(format);
    layout.SetSize(400, 60);
    layout.SetHtml(true);
    auto field = std::make_shared<ui::TextField>(layout);
    auto after = std::make_shared<DisplayObject>();
    stage().AddChild(field);
    stage().AddChild(after);
    // Changes the text through the layout, not the field, and builds the mesh explicitly before
    // the tick whose orders are checked.
    auto build = [&](const std::string& text) {
        layout.SetText(text);
        layout.UpdateMesh();
    };
    struct Case {
        const char* text;
        int images;
    };
    // The cases run in sequence on one field, taking the images from 0 to 2 to 1 to 0. That covers
    // adding, dropping some and dropping the last one.
    for (const Case& k : {Case{"plain", 0}, Case{"A[img=30x10]ui://pkg/icon[/img]B[img=10x10]ui://pkg/dot[/img]", 2},
                          Case{"[img=30x10]ui://pkg/icon[/img]", 1}, Case{"plain again", 0}}) {
        SCOPED_TRACE(k.text);
        // Lets the previous text settle, so the single Step after the build has to pick up the new
        // images by itself.
        Step(2);
        build(k.text);
        Step();
        ASSERT_EQ(field->richTextObjects().size(), static_cast<size_t>(k.images));
        // The field, its display, its images, then the object after it.
        EXPECT_EQ(field->renderingOrder(), 1);
        for (int i = 0; i < field->numChildren(); ++i) EXPECT_EQ(field->GetChildAt(i)->renderingOrder(), 2 + i);
        // With three children in the field, these hold 2, 3 and 4 and the object after it holds 5.
        EXPECT_EQ(after->renderingOrder(), 2 + field->numChildren());
        EXPECT_FLOAT_EQ(layout.graphics().properties.GetFloat(kGlowValue, -1.0f), 0.01f);
    }
    // The glow is set on the field but must arrive in the layout's graphics within one tick, with
    // no change of text.
    field->setGlow(true);
    Step();
    EXPECT_FLOAT_EQ(layout.graphics().properties.GetFloat(kGlowValue, -1.0f), 0.99f);
    stage().RemoveChildren();
    field->Dispose();
}

}  // namespace
}  // namespace stalwyn::test
