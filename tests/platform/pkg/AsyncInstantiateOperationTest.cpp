// Instancing over frames: one copy per frame, and the ways it ends without finishing.
#include <gtest/gtest.h>

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/pkg/handles/AsyncInstantiateOperation.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using pkg::AsyncInstantiateOperation;

class AsyncInstantiateOperationTest : public EngineTest {
protected:
    // Every call parses a new asset, so a test can destroy its template without affecting another.
    // The child node lets a test see that the whole tree is copied and not just its root.
    std::shared_ptr<pkg::TemplateAsset> Template() {
        return std::make_shared<pkg::TemplateAsset>(
            "t", reflect::NodeTreePlan::Parse(
                     R"({"nodes": [{"name": "Copy", "children": [{"name": "Child"}]}]})", "t"));
    }
};

TEST_F(AsyncInstantiateOperationTest, MakesOneCopyPerFrameThenCompletes) {
    // Starting makes no copy yet; the first one appears with the first frame.
    auto op = AsyncInstantiateOperation::Start(Template(), 3);
    int completions = 0;
    op->OnCompleted([&] { ++completions; });
    EXPECT_TRUE(op->Result().empty());
    for (size_t frame = 1; frame <= 3; ++frame) {
        // Checked before each step, so the operation must still be open after two copies and close
        // in the same frame that makes the third.
        EXPECT_FALSE(op->isDone());
        Step();
        EXPECT_EQ(op->Result().size(), frame);
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->finished());
    EXPECT_FALSE(op->canceled());
    // Further frames must neither add copies nor run the completion callback again.
    Step(2);
    EXPECT_EQ(op->Result().size(), 3u);
    EXPECT_EQ(completions, 1);
    for (const auto& copy : op->Result()) {
        EXPECT_EQ(copy->name(), "Copy");
        EXPECT_EQ(copy->parent(), nullptr);
        EXPECT_NE(copy->Find("Child"), nullptr);
    }
}

TEST_F(AsyncInstantiateOperationTest, CopiesGoUnderTheParentWhenOneIsGiven) {
    auto parent = engine::Node::Create("Parent");
    auto op = AsyncInstantiateOperation::Start(Template(), 2, parent);
    Step(2);
    ASSERT_TRUE(op->finished());
    EXPECT_EQ(parent->childCount(), 2);
}

TEST_F(AsyncInstantiateOperationTest, CancelCompletesAtOnceKeepingWhatWasMade) {
    auto op = AsyncInstantiateOperation::Start(Template(), 5);
    Step(2);
    bool completed = false;
    // Registered after two frames and before the cancel, so the flag can be set only by Cancel
    // itself, with no frame in between.
    op->OnCompleted([&] { completed = true; });
    op->Cancel();
    EXPECT_TRUE(completed);
    EXPECT_TRUE(op->canceled());
    EXPECT_FALSE(op->finished());
    // Three copies were still owed; three more frames must not make them.
    Step(3);
    EXPECT_EQ(op->Result().size(), 2u);
    op->Cancel();  // done already: nothing changes
    EXPECT_TRUE(op->canceled());
}

TEST_F(AsyncInstantiateOperationTest, EndsUnfinishedWhenItCannotGoOn) {
    // Each of these ends the operation as done, but neither finished nor canceled, which is how a
    // caller tells them from success and from its own Cancel.
    enum class Fault { NoCopiesAsked, TemplateUnloaded, ParentDestroyed };
    for (Fault fault : {Fault::NoCopiesAsked, Fault::TemplateUnloaded, Fault::ParentDestroyed}) {
        auto asset = Template();
        auto parent = engine::Node::Create("Parent");
        auto op =
            AsyncInstantiateOperation::Start(asset, fault == Fault::NoCopiesAsked ? 0 : 4, parent);
        // Lets an operation with four copies to make get under way, so the template or the parent
        // disappears in the middle of the work.
        Step();
        if (fault == Fault::TemplateUnloaded) engine::Object::DestroyImmediate(asset);
        if (fault == Fault::ParentDestroyed) engine::Object::DestroyImmediate(parent);
        Step();
        EXPECT_TRUE(op->isDone()) << static_cast<int>(fault);
        EXPECT_FALSE(op->finished()) << static_cast<int>(fault);
        EXPECT_FALSE(op->canceled());
        // At most the copy from the first step may exist; the step after the loss must add none.
        EXPECT_LE(op->Result().size(), 1u);
    }
}

TEST_F(AsyncInstantiateOperationTest, AnOperationNobodyHoldsIsDropped) {
    // The returned handle is discarded at the end of this statement, before any frame has run, so
    // not even the first copy reaches the scene.
    AsyncInstantiateOperation::Start(Template(), 2);
    Step(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->rootCount(), 0);
}

}  // namespace
}  // namespace stalwyn::test
