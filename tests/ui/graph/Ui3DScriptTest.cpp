// The UI's 3D content as the scripts reach it: layer graphs, blur owners, crops, gestures and
// world-space components through the script surface.
#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/Node.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaState.h"
#include "platform/ui/widgets/windows/UIPanel.h"
#include "ui/RegisterUiLua.h"
#include "ui/UiLayerFixture.h"
#include "ui/blur/UIBlurManager.h"
#include "ui/blur/UiRoutines.h"

namespace stalwyn::test {
namespace {

// Runs Lua code against the real bindings. Scripts leave their results in globals, which the tests
// then read back as text.
class Ui3DScriptTest : public UiLayerTest {
protected:
    void SetUp() override {
        UiLayerTest::SetUp();
        UIBlurManager::Reset();
        // The bindings are registered before the Lua state is created, so the state that is
        // created next can offer them.
        RegisterUiLua();
        state_.emplace();
        StartOn(2600, 1080);
    }
    void TearDown() override {
        // Closing the state first drops the references that script globals hold to UI objects,
        // while the managers and the stage still exist.
        state_.reset();
        UIBlurManager::Reset();
        UiRoutines::Shutdown();
        UiLayerTest::TearDown();
    }
    // On failure the error message is on top of the Lua stack and becomes part of the report. The
    // fatal assertion leaves only this helper, so the calling test goes on and its later checks
    // may fail as well.
    void Run(const char* code) {
        ASSERT_EQ(luaL_dostring(state_->L(), code), LUA_OK) << lua_tostring(state_->L(), -1);
    }
    // Numbers are turned into text, so the float 2600 reads as 2600.0. Booleans and nil give no
    // string and would read as <nil>, which is why the scripts wrap such values in tostring. The
    // text is copied before the pop, because Lua may free it afterwards.
    std::string Text(const char* global) {
        lua_getglobal(state_->L(), global);
        const char* s = lua_tostring(state_->L(), -1);
        std::string v = s ? s : "<nil>";
        lua_pop(state_->L(), 1);
        return v;
    }
    std::optional<lua::LuaState> state_;
};

TEST_F(Ui3DScriptTest, ScriptsDriveGraphsBlurAndGestures) {
    Run(R"lua(
        layer = WidgetManager.AddGraphRect(GRoot.inst, 10, 20, 0, 0)
        size = layer.width .. "x" .. layer.height .. " " .. layer.name
        node, cached = WidgetManager.addParticleObject(layer, "assets/res/fx/none", false)
        missing = tostring(node) .. " " .. tostring(cached)
        crop = WidgetManager and UIBlurManager.GetOrBuild3DInUICropRegion(1300, 540)
        cropText = crop.x .. "," .. crop.width
        UIBlurManager.SetBlur(true, layer)
        on = tostring(UIBlurManager.IsOn)
        UIBackBlur.SwitchCameraBlur(false)
        switched = tostring(UIBlurManager.IsOn)
        quad = UIBlurManager.TryGetPhysicalFullScreenBlurVertices(layer.displayObject)
        quadText = tostring(quad ~= nil)
        press = GestureManager.CreateLongPressGesture(layer)
        pressText = tostring(press ~= nil)
        duration = WidgetManager.GetSkeletalAnimationDuration(nil, "idle")
    )lua");
    EXPECT_EQ(Text("size"), "2600.0x1080.0 GraphLayer");
    EXPECT_EQ(Text("missing"), "nil false");
    // On the 2600 wide stage the side bars take 50 of 1300 pixels each, which leaves 1200, the
    // same cut as for a render texture on a loader.
    EXPECT_EQ(Text("cropText"), "50.0,1200.0");
    EXPECT_EQ(Text("on"), "true");
    EXPECT_EQ(Text("switched"), "false");
    EXPECT_EQ(Text("quadText"), "true");
    EXPECT_EQ(Text("pressText"), "true");
    // With no object to ask, the duration is -1, which cannot be mistaken for a real length.
    EXPECT_EQ(Text("duration"), "-1.0");
    // The owner is chosen during a frame, not by the script calls above, so the blur order can be
    // checked only after this step.
    Step();
    EXPECT_NE(UIBlurManager::_currentBlurOrder(), UIBlurManager::kNoOwnerOrder);  // the layer was elected
    EXPECT_TRUE(UIBlurManager::IsOn());  // its back-blur, the first enabled one, switched blur on again
    // Lua lists count from 1, so index 1 is the only link. Removing it must shrink the list that
    // the script sees from 1 to 0.
    Run(R"lua(
        links = #UIBlurManager.WillBlurDisplayObjectInfoList
        UIBlurManager.RemoveWillBlurDisplayObjectInfo(UIBlurManager.WillBlurDisplayObjectInfoList[1])
        left = #UIBlurManager.WillBlurDisplayObjectInfoList
    )lua");
    EXPECT_EQ(Text("links"), "1");
    EXPECT_EQ(Text("left"), "0");
}

// The package named here does not exist. The panel must still be created with its names recorded,
// and a second call must return the same panel and not add another.
TEST_F(Ui3DScriptTest, ScriptsPutAPanelOnASceneNode) {
    auto node = engine::Node::Create("sign");
    // Script and test share this one node, so the panel that the script adds can be found from C++
    // below.
    lua::LuaType<std::shared_ptr<engine::Node>>::Push(state_->L(), node);
    lua_setglobal(state_->L(), "node");
    Run(R"lua(
        panel = WidgetManager.AddUIPanelToSceneNode("Absent", "Main", node)
        names = panel.packageName .. "/" .. panel.componentName
        same = tostring(WidgetManager.AddUIPanelToSceneNode("Absent", "Main", node) == panel)
        ui = tostring(WidgetManager.GetSceneUI_UIPanel(node))
        none = tostring(WidgetManager.GetSceneUI_UIPanel(nil))
    )lua");
    EXPECT_EQ(Text("names"), "Absent/Main");
    EXPECT_EQ(Text("same"), "true");
    // This nil is the text made by tostring in the script. A global that was never set would read
    // as <nil>.
    EXPECT_EQ(Text("ui"), "nil");  // the package is not there: no content
    EXPECT_EQ(Text("none"), "nil");
    auto panel = node->GetComponent<ui::UIPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->renderMode, ui::UIPanel::RenderMode::WorldSpace);
}

}  // namespace
}  // namespace stalwyn::test
