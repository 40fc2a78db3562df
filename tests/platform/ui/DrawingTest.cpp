// What the toolkit draws with: materials the graphics own, child drawing orders, glow values and
// filters, which ask for painting mode (switched off: an engine-log error, nothing drawn).
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/device/Console.h"
#include "platform/render/Material.h"
#include "platform/ui/display/Container.h"
#include "platform/ui/display/Filter.h"
#include "platform/ui/text/MeshGraphics.h"

namespace stalwyn::test {
namespace {

using namespace ui;

// Checks the parts that drawing rests on, mostly without a stage: who destroys a material, in
// which order a container lists its children, what a filter triggers and where glow values are
// written. The material test steps frames between replacing a material and asking whether it is
// alive, so a destruction put off to the end of a frame counts too. The other tests call the
// objects directly and read the result at once.
class DrawingTest : public UiTest {};

std::shared_ptr<render::Material> NewMaterial(const char* name) { return std::make_shared<render::Material>("Widget/Text", name); }

TEST_F(DrawingTest, AnOwnedMaterialIsDestroyedWhenReplacedAndAKeptOneIsNot) {
    MeshGraphics graphics;
    auto kept = NewMaterial("kept");
    auto owned = NewMaterial("owned");
    graphics.SetMaterial(kept);
    // Replaces a material that was set without ownership, so kept must survive while owned now
    // belongs to the graphics.
    graphics.SetOwnedMaterial(owned);
    EXPECT_TRUE(graphics.materialOwned());
    Step(1);
    EXPECT_TRUE(kept->IsAlive());
    graphics.SetOwnedMaterial(owned);  // the same material again stays
    Step(1);
    EXPECT_TRUE(owned->IsAlive());
    graphics.SetMaterial(nullptr);
    EXPECT_FALSE(graphics.materialOwned());
    Step(1);
    EXPECT_FALSE(owned->IsAlive());
    // An owned material already destroyed elsewhere is left alone.
    auto gone = NewMaterial("gone");
    graphics.SetOwnedMaterial(gone);
    engine::Object::DestroyImmediate(gone);
    graphics.SetMaterial(kept);
    EXPECT_EQ(graphics.material(), kept);
}

TEST_F(DrawingTest, ChildrenDrawAscendingDescendingOrInAnArch) {
    auto c = std::make_shared<Container>();
    std::vector<DisplayObject*> raw;
    for (int i = 0; i < 5; ++i) {
        auto child = std::make_shared<DisplayObject>();
        c->AddChild(child);
        raw.push_back(child.get());
    }
    auto order = [&] {
        std::vector<int> out;
        // Turns each pointer back into its child index, so the expectations can be written as
        // index lists.
        for (DisplayObject* d : c->ChildrenInDrawOrder()) out.push_back(static_cast<int>(std::find(raw.begin(), raw.end(), d) - raw.begin()));
        return out;
    };
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3, 4}));
    c->setChildrenRenderOrder(ChildrenRenderOrder::Descent);
    EXPECT_EQ(order(), (std::vector<int>{4, 3, 2, 1, 0}));
    c->setChildrenRenderOrder(ChildrenRenderOrder::Arch);
    struct Case {
        int apex;
        std::vector<int> order;
    };
    // Children before the apex come in ascending order, then the rest from the last one down to
    // the apex: apex 2 of five gives 0, 1, then 4, 3, 2. An apex outside the range acts like the
    // nearest end, 9 like 4 and -3 like 0.
    for (const Case& k : {Case{2, {0, 1, 4, 3, 2}}, Case{0, {4, 3, 2, 1, 0}}, Case{4, {0, 1, 2, 3, 4}}, Case{9, {0, 1, 2, 3, 4}},
                          Case{-3, {4, 3, 2, 1, 0}}}) {
        SCOPED_TRACE(k.apex);
        c->setApexIndex(k.apex);
        EXPECT_EQ(order(), k.order);
    }
    // Emptied while the arch and an apex of -3 are still set, which must not produce an index.
    c->RemoveChildren();
    EXPECT_TRUE(c->ChildrenInDrawOrder().empty());
}

TEST_F(DrawingTest, FiltersAskForPaintingModeWhichOnlyLogs) {
    std::vector<std::string> errors;
    const auto id = engine::Console::Subscribe([&](const std::string& c, const std::string&, engine::LogType t) {
        if (t == engine::LogType::Error) errors.push_back(c);
    });
    auto d = std::make_shared<DisplayObject>();
    d->setName("panel");
    d->EnterPaintingMode();
    auto blur = std::make_shared<BlurFilter>();
    // Setting a filter asks for painting mode again, so the same message is logged a second time
    // after the direct call.
    d->setFilter(blur);
    EXPECT_EQ(errors, (std::vector<std::string>{"进入绘画模式panel", "进入绘画模式panel"}));
    EXPECT_EQ(blur->target(), d.get());
    // Disposing has to undo the link on both sides, or the filter would keep pointing at the
    // object.
    d->Dispose();
    EXPECT_EQ(blur->target(), nullptr);
    EXPECT_EQ(d->filter(), nullptr);
    // The callback writes to the local errors list and must be gone before that list is.
    engine::Console::Unsubscribe(id);
}

TEST_F(DrawingTest, GlowValuesGoToTheGraphicsWhenThereAreAny) {
    DisplayObject d;
    d.setGlow(true);
    d.UpdateGraphicsValues();
    EXPECT_FLOAT_EQ(d.materialValues().GetFloat("_AlphaMaskThread"), 0.99f);
    MeshGraphics graphics;
    d.graphics = &graphics;
    d.setGlow(false);
    d.UpdateGraphicsValues();
    EXPECT_FLOAT_EQ(graphics.properties.GetFloat("_AlphaMaskThread"), 0.01f);
    // The graphics are declared after d and destroyed first, so the pointer is cleared while it is
    // still valid.
    d.graphics = nullptr;
}

}  // namespace
}  // namespace stalwyn::test
