// What the entry component hands the script libraries when it starts: the splash close of the
// general library and the script-stepped physics component on its own node.
#include <gtest/gtest.h>

#include <memory>

#include "core/fsm/SimpleFsm.h"
#include "core/log/Log.h"
#include "lua/LuaStaticFunctions.h"
#include "lua/libs/physics/PhsicScript.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "startup/entry/StartGame.h"
#include "startup/entry/UpdateDialog.h"
#include "support/EngineFixture.h"

namespace stalwyn {
namespace {

class EntryLibraryHooksTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartGame::SetSequenceBuilder([](SimpleFsm&) {});
    }
    void TearDown() override {
        if (node_) engine::Object::DestroyImmediate(node_);
        node_.reset();
        StartGame::ResetHooks();
        LuaStaticFunctions::destroySplash = nullptr;
        Log::CloseAll();
        EngineTest::TearDown();
    }
    std::shared_ptr<engine::Node> node_;
};

TEST_F(EntryLibraryHooksTest, TheStartedEntryClosesItsDialogForTheScriptsAndStepsPhysics) {
    node_ = engine::Node::Create("Entry");
    auto entry = node_->AddComponent<StartGame>();
    ASSERT_TRUE(StepUntil([] { return StartGame::isInitialized(); }));
    EXPECT_EQ(node_->GetComponents<PhsicScript>().size(), 1u);

    entry->SetLogicUpdateDialog(std::make_shared<UpdateDialog>());
    LuaStaticFunctions::DestroySplash();
    EXPECT_EQ(entry->LogicUpdateDialog(), nullptr);

    // Once the entry is gone the call finds nothing to close.
    engine::Object::DestroyImmediate(node_);
    node_.reset();
    LuaStaticFunctions::DestroySplash();
}

}  // namespace
}  // namespace stalwyn
