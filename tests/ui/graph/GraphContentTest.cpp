// Scene content in graphs: reuse by template, replacement (destroyed or back to the pool), the
// placements of new content, asynchronous requests that a later one supersedes, layer graphs,
// display-order links, sorting layers and render textures on loaders.
#include <gtest/gtest.h>

#include <vector>

#include "SceneContentFixture.h"
#include "assets/templates/TemplateLoader.h"
#include "platform/render/pipeline/RenderTexture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/widgets/elements/GLoader.h"
#include "ui/WidgetManager.h"
#include "ui/graph/UiNodeWrapper.h"

namespace stalwyn {
namespace {

using test::SceneContentTest;

// Each component may differ by up to 1e-3, far above float rounding at the values near 2000 used
// below. The checks are non-fatal, so a wrong vector reports all its bad components.
void ExpectVec(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

// The first call loads and places the node. The later calls with the same path must return that
// node and leave its transform alone.
TEST_F(SceneContentTest, SamePathReusesTheNodeRestartsItAndKeepsItsPlacement) {
    // Half a pivot on the 200 x 100 graph gives the offset (-100, +50). With the template at (1,
    // 2, 3) the node lands at 1 - 100 = -99, 2 + 50 = 52 and 3 + 2000 = 2003.
    graph_->SetPivot(0.5f, 0.5f);
    auto node = WidgetManager::AddParticle(graph_, "assets/res/fx/spark", 2.0f);
    ASSERT_NE(node, nullptr);
    // Template at (1, 2, 3): pivot placement by (-100, +50), flat content pushed by 2000.
    ExpectVec(node->localPosition(), {-99, 52, 2003});
    ExpectVec(node->localScale(), {2, 2, 2});
    auto wrapper = graph_->gowrapper;
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->wrapTarget(), node);
    EXPECT_TRUE(wrapper->cloneMaterial());

    // The 7 differs from the 2 passed again below, so a second placement would show up as a scale
    // of 2.
    node->setLocalScale(Vector3(7));  // a reused node is not placed again
    // Starts false, so the true checked below must have been written by the call.
    bool cached = false;
    EXPECT_EQ(WidgetManager::addParticleObject(graph_, "assets/res/fx/spark", cached, false), node);
    EXPECT_TRUE(cached);
    EXPECT_EQ(WidgetManager::AddParticle(graph_, "assets/res/fx/spark", 2.0f), node);
    EXPECT_EQ(graph_->gowrapper, wrapper);
    ExpectVec(node->localScale(), {7, 7, 7});
    EXPECT_TRUE(node->activeSelf());
}

// The old wrapper must be disposed within the call that replaces it, while the node's end is
// checked only after a frame has run. Holding first and firstWrapper keeps both objects readable
// after the graph has let go of them.
TEST_F(SceneContentTest, OtherContentDisposesTheWrapperAndDestroysItsNode) {
    auto first = WidgetManager::AddParticle(graph_, "assets/res/fx/spark", 1.0f);
    auto firstWrapper = graph_->gowrapper;
    auto second = WidgetManager::AddParticle(graph_, "assets/res/fx/glow", 1.0f);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(firstWrapper->isDisposed());
    Step();
    EXPECT_FALSE(engine::IsAlive(first));
    EXPECT_TRUE(engine::IsAlive(second));
    EXPECT_EQ(graph_->gowrapper->wrapTarget(), second);
}

// Replacing pooled content must deactivate the node and keep it alive, where content added without
// the pool is destroyed.
TEST_F(SceneContentTest, PooledContentGoesBackToItsPool) {
    auto pooled = WidgetManager::AddParticleFromPool(graph_, "assets/res/fx/spark", 1.0f);
    ASSERT_NE(pooled, nullptr);
    // The Spark template stands at (1, 2, 3), so a z of 2000 and not 2003 shows that its own
    // position was dropped. The graph's pivot is not set here, so no offset is added.
    ExpectVec(pooled->localPosition(), {0, 0, 2000});  // the pool source is zeroed first
    // The flag belongs to UiNodeWrapper, so the graph's wrapper has to be cast before it can be
    // read.
    EXPECT_TRUE(std::dynamic_pointer_cast<UiNodeWrapper>(graph_->gowrapper)->usePool);
    WidgetManager::AddParticle(graph_, "assets/res/fx/glow", 1.0f);
    Step();
    EXPECT_TRUE(engine::IsAlive(pooled));  // in its pool, not destroyed
    EXPECT_FALSE(pooled->activeSelf());
}

// Models follow other rules than particles: the scale depends on the graph's size, the node is
// turned by 180 degrees about y, and the wrapper does not clone materials.
TEST_F(SceneContentTest, ModelsScaleToTheGraphAndFaceBack) {
    graph_->SetSize(100, 360);
    auto model = WidgetManager::AddModel(graph_, "assets/res/models/hero.assetpack", "Hero", 1.0f);
    ASSERT_NE(model, nullptr);
    ExpectVec(model->localScale(), {200, 200, 200});
    ExpectVec(model->localEulerAngles(), {0, 180, 0});
    EXPECT_NEAR(model->localPosition().z, 0.0f, 1e-4);  // 3D: no z push
    EXPECT_FALSE(graph_->gowrapper->cloneMaterial());
    bool cached = false;
    // Asking for the same bundle and name again gives back the model that is shown, as it does for
    // particles.
    EXPECT_EQ(WidgetManager::addWidgetObject(graph_, "assets/res/models/hero.assetpack", "Hero", cached, true), model);
    EXPECT_TRUE(cached);
}

// A failed load returns null before the shown content is touched, so the graph still wraps the
// earlier node. A null graph also gives null.
TEST_F(SceneContentTest, MissingTemplateLeavesTheGraphAlone) {
    auto shown = WidgetManager::AddParticle(graph_, "assets/res/fx/spark", 1.0f);
    EXPECT_EQ(WidgetManager::AddParticle(graph_, "assets/res/fx/nothing", 1.0f), nullptr);
    EXPECT_EQ(graph_->gowrapper->wrapTarget(), shown);
    EXPECT_EQ(WidgetManager::AddParticle(nullptr, "assets/res/fx/spark", 1.0f), nullptr);
}

// Both requests start before a frame runs. Only the callback of the second may fire, and the node
// of the first must not stay behind in a scene.
TEST_F(SceneContentTest, LaterRequestSupersedesAnAsynchronousOne) {
    std::vector<std::string> arrived;
    WidgetManager::AddParticleAsync(graph_, "assets/res/fx/spark", [&](auto n) { arrived.push_back(n->name()); }, 1.0f);
    WidgetManager::AddParticleAsync(graph_, "assets/res/fx/glow", [&](auto n) { arrived.push_back(n->name()); }, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return !arrived.empty(); }));
    // StepUntil stops at the first arrival. The extra frames give the superseded request time to
    // finish, so a late callback or a leftover node would be caught by the checks below.
    Step(3);
    EXPECT_EQ(arrived, (std::vector<std::string>{"Glow"}));
    EXPECT_EQ(RootsNamed("Spark"), 0);  // what the superseded request brought is gone
    ASSERT_NE(graph_->gowrapper, nullptr);
    EXPECT_EQ(graph_->gowrapper->wrapTarget()->name(), "Glow");

    // A request for what is shown answers at once with the node.
    bool cachedAnswer = false;
    // No frame runs between this call and the check, so the callback must fire inside the call. An
    // answer one frame later would leave the flag false.
    WidgetManager::AddParticleObjectAsync(graph_, "assets/res/fx/glow", [&](auto, bool cached) { cachedAnswer = cached; }, false);
    EXPECT_TRUE(cachedAnswer);
}

// Two ways for a request to lose its target: newer content on the same graph, and a graph disposed
// while the load is running. Neither callback may run, so the shared counter stays at 0.
TEST_F(SceneContentTest, SynchronousRequestAlsoSupersedesAndAGoneGraphFreesTheArrival) {
    int calls = 0;
    WidgetManager::AddParticleAsync(graph_, "assets/res/fx/spark", [&](auto) { ++calls; }, 1.0f);
    auto glow = WidgetManager::AddParticle(graph_, "assets/res/fx/glow", 1.0f);
    auto other = std::dynamic_pointer_cast<ui::GGraph>(ui::UIObjectFactory::NewObject(ui::ObjectType::Graph));
    WidgetManager::AddParticleAsync(other, "assets/res/fx/sparkle", [&](auto) { ++calls; }, 1.0f);
    // Disposed before any frame has passed, so whatever the load brings finds no graph to go to
    // and must be freed.
    other->Dispose();
    Step(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(RootsNamed("Spark"), 0);
    EXPECT_EQ(RootsNamed("Sparkle"), 0);
    EXPECT_EQ(graph_->gowrapper->wrapTarget(), glow);
}

// A width of 0 and a height of -5 both fall back to the parent's size, while the position (10, 20)
// is kept as given.
TEST_F(SceneContentTest, GraphRectCoversTheRootForSizesNotAboveZero) {
    auto parent = ui::GRoot::inst();
    auto rect = WidgetManager::AddGraphRect(parent, 10, 20, 0, -5);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->x(), 10);
    EXPECT_EQ(rect->y(), 20);
    EXPECT_EQ(rect->width(), parent->width());
    EXPECT_EQ(rect->height(), parent->height());
    EXPECT_EQ(rect->name, "GraphLayer");
    EXPECT_EQ(rect->lineColor, 0xFF0000FFu);
    EXPECT_EQ(rect->fillColor, 0x00000000u);
    EXPECT_FALSE(rect->touchable());
    EXPECT_EQ(rect->parent(), parent.get());
}

TEST_F(SceneContentTest, OrderTargetLendsItsRenderingOrder) {
    auto target = WidgetManager::AddGraphRect(ui::GRoot::inst(), 0, 0, 10, 10);
    // One frame lets the stage update the new target before its rendering order is read and
    // compared.
    Step();
    WidgetManager::SetGraphOrderTarget(graph_, target);
    EXPECT_EQ(graph_->displayObject()->effectiveSortingOrder(), target->displayObject()->renderingOrder());
    EXPECT_EQ(graph_->displayObject()->node()->localPosition().z, 0.0f);
}

// The three nodes form a chain with a renderer on each. The node passed in keeps its layer, and
// the change reaches every depth below it, not just direct children.
TEST_F(SceneContentTest, MeshSortingLayerChangesBelowTheNodeOnly) {
    auto root = engine::Node::Create("root");
    auto rootRenderer = root->AddComponent<render::MeshRenderer>();
    auto child = engine::Node::Create("child", root);
    auto childRenderer = child->AddComponent<render::MeshRenderer>();
    auto grandchild = engine::Node::Create("grandchild", child);
    auto deepRenderer = grandchild->AddComponent<render::MeshRenderer>();
    WidgetManager::changeTemplatesMeshSortingLayer(root);
    // A null node must be accepted and do nothing.
    WidgetManager::changeTemplatesMeshSortingLayer(nullptr);
    EXPECT_EQ(rootRenderer->sortingLayerName, "Default");
    EXPECT_EQ(childRenderer->sortingLayerName, "UI");
    EXPECT_EQ(deepRenderer->sortingLayerName, "UI");
}

// The crop depends on the root's width at the time of the call, so the same texture gives two
// regions on two stage sizes.
TEST_F(SceneContentTest, RenderTextureOnALoaderIsCutToTheDesignBand) {
    auto loader = std::dynamic_pointer_cast<ui::GLoader>(ui::UIObjectFactory::NewObject(ui::ObjectType::Loader));
    // Exactly half of the 2600 x 1080 stage used further down, so one texture pixel there stands
    // for two units of the root.
    auto texture = std::make_shared<engine::RenderTexture>(1300, 540);
    WidgetManager::SetRenderTexture(loader, texture);
    ASSERT_NE(loader->texture(), nullptr);
    EXPECT_EQ(loader->texture()->nativeRenderTexture, texture);
    EXPECT_EQ(loader->texture()->region, (Rect{0, 0, 1300, 540}));  // the whole texture

    // The bars of 100 units become 100 x 1300 / 2600 = 50 texture pixels on each side, which
    // leaves 1300 - 2 x 50 = 1200 in the middle. The height is not cut.
    StartOn(2600, 1080);  // a root of 2600: side bars of 100 units
    WidgetManager::SetRenderTexture(loader, texture);
    EXPECT_EQ(loader->texture()->region, (Rect{50, 0, 1200, 540}));
    EXPECT_EQ(loader->texture()->width, 1200);
    WidgetManager::SetRenderTexture(loader, nullptr);  // nothing happens
    EXPECT_EQ(loader->texture()->width, 1200);
}

}  // namespace
}  // namespace stalwyn
