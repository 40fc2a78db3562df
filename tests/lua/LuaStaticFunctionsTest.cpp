// The layer switch: through the render cache when there is one, else over every renderer with a
// warning, and the node alone for nodes that render on their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/ILogger.h"
#include "core/log/Log.h"
#include "lua/LuaStaticFunctions.h"
#include "platform/engine/Node.h"
#include "platform/render/MeshRenderer.h"
#include "rendering/ObjectRenderCacheInfo.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

class WarningLines : public ILogger {
public:
    void LogInfo(const text::DateTime&, std::string_view, std::string_view) override {}
    void LogWarning(const text::DateTime&, std::string_view tag,
                    std::string_view message) override {
        lines.push_back(std::string(tag) + ": " + std::string(message));
    }
    void LogError(const text::DateTime&, std::string_view, std::string_view) override {}
    std::vector<std::string> lines;
};

class LuaStaticFunctionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        warnings = Log::OpenLogger<WarningLines>();
        root = engine::Node::Create("Root");
        child = engine::Node::Create("Child", root);
        child->SetActive(false);
        child->AddComponent<render::MeshRenderer>();
        plain = engine::Node::Create("Plain", root);
    }
    void TearDown() override {
        Log::CloseAll();
        EngineTest::TearDown();
    }
    std::shared_ptr<WarningLines> warnings;
    std::shared_ptr<engine::Node> root, child, plain;
};

TEST_F(LuaStaticFunctionsTest, WithoutACacheEveryRendererChangesAndItWarns) {
    LuaStaticFunctions::SetSceneNodeLayer(nullptr, 3);
    LuaStaticFunctions::SetSceneNodeLayer(root, 3);
    EXPECT_EQ(root->layer(), 3);
    EXPECT_EQ(child->layer(), 3);
    EXPECT_EQ(plain->layer(), 0);
    EXPECT_EQ(warnings->lines,
              std::vector<std::string>{"LuaStaticFunctions: Root has no ObjectCacheInfo Script"});
}

TEST_F(LuaStaticFunctionsTest, WithACacheOnlyTheCachedTargetsChange) {
    auto cache = root->AddComponent<ObjectRenderCacheInfo>();
    // An empty cache: only the node itself changes.
    LuaStaticFunctions::SetSceneNodeLayer(root, 4);
    EXPECT_EQ(root->layer(), 4);
    EXPECT_EQ(child->layer(), 0);
    cache->Init();
    LuaStaticFunctions::SetSceneNodeLayer(root, 5);
    EXPECT_EQ(child->layer(), 5);
    EXPECT_TRUE(warnings->lines.empty());
}

TEST_F(LuaStaticFunctionsTest, AnIndependentlyRenderedNodeChangesAlone) {
    root->setTag(ObjectRenderCacheInfo::kIndependentRenderingTag);
    LuaStaticFunctions::SetSceneNodeLayer(root, 6);
    EXPECT_EQ(root->layer(), 6);
    EXPECT_EQ(child->layer(), 0);
    EXPECT_TRUE(warnings->lines.empty());
}

}  // namespace
}  // namespace stalwyn::test
