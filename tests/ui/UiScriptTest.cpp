// The toolkit as the scripts reach it: objects arrive as their own class, listener objects take
// script functions with their table, the user-data slot carries script values, lists render
// through script functions, and custom data is read by key.
#include <gtest/gtest.h>

#include "UiLayerFixture.h"
#include "platform/lua/LuaState.h"
#include "ui/RegisterUiLua.h"
#include "ui/UiLayer.h"
#include "ui/views/UiSounds.h"

#include <optional>

namespace stalwyn::test {
namespace {

// The list's default item joins the package id s1 and the item id row. The button is in check
// mode, so a click toggles its selection, and Main carries the custom data that the scripts read
// by key.
constexpr const char* kSource = R"json({
  "name": "Script", "id": "s1",
  "items": [
    {"type": "component", "id": "btn", "name": "Btn", "extension": "button", "mode": "check", "width": 100, "height": 40},
    {"type": "component", "id": "row", "name": "Row", "extension": "label", "width": 100, "height": 20,
     "children": [{"type": "text", "name": "title", "format": {"autoSize": "none"}, "width": 100, "height": 20}]},
    {"type": "component", "id": "main", "name": "Main", "width": 400, "height": 400, "customData": "mat=ui/glow; numspace=2",
     "children": [{"type": "button", "src": "btn", "name": "ok", "x": 10, "y": 10},
                  {"type": "list", "name": "list", "y": 100, "width": 100, "height": 200, "defaultItem": "ui://s1row"}]}
  ]
})json";

class UiScriptTest : public UiLayerTest {
protected:
    // RegisterUiLua takes no state, so it comes before the state that is to have the bindings is
    // made. The package must be in place before a script creates objects from it.
    void SetUp() override {
        UiLayerTest::SetUp();
        RegisterUiLua();
        state_.emplace();
        ASSERT_TRUE(ui::UIPackage::AddPackage(ui::PackPackageSource(kSource), "ui/", nullptr));
        StartOn(1920, 1080);
    }
    // A failed assertion leaves only this helper, not the test that called it, so the checks after
    // it still run. Lua's error text is on top of the stack then.
    void Run(const char* code) {
        ASSERT_EQ(luaL_dostring(state_->L(), code), LUA_OK) << lua_tostring(state_->L(), -1);
    }
    // A global that is missing or not a number reads as 0. The pop keeps the stack level from call
    // to call.
    double Number(const char* global) {
        lua_getglobal(state_->L(), global);
        const double v = lua_tonumber(state_->L(), -1);
        lua_pop(state_->L(), 1);
        return v;
    }
    std::string Text(const char* global) {
        lua_getglobal(state_->L(), global);
        // Lua returns null here for booleans as well as for nil, which is why the scripts pass
        // such values through tostring first. The text is copied before the pop, since Lua may
        // free it afterwards.
        const char* s = lua_tostring(state_->L(), -1);
        std::string v = s ? s : "<nil>";
        lua_pop(state_->L(), 1);
        return v;
    }
    std::optional<lua::LuaState> state_;
};

TEST_F(UiScriptTest, ListenersObjectsAndDataFromScripts) {
    Run(R"lua(
        view = UIPackage.CreateObject("Script", "Main")
        GRoot.inst:AddChild(view)
        ok = view:GetChild("ok")
        kind = tostring(ok.mode)            -- a button's member on a child got as a UI object
        owner = { clicks = 0 }
        function owner.onClick(self, context) self.clicks = self.clicks + 1; lastType = context.type end
        ok.onClick:Add(owner.onClick, owner)
        ok.onClick:Add(owner.onClick, owner) -- the same function and table are held once
        ok.data = { tag = "mine" }
        tag = ok.data.tag
    )lua");
    // Check mode reaches the script as the number 1. Had the child arrived as a plain object, the
    // button's member would not have been there to read.
    EXPECT_EQ(Text("kind"), "1");
    EXPECT_EQ(Text("tag"), "mine");
    // The button covers 10 to 110 across and 10 to 50 down, so pressing and releasing at 20, 20 is
    // a click on it.
    ui::Stage::inst().HandleTouch(0, ui::TouchPhase::Began, {20, 20});
    ui::Stage::inst().HandleTouch(0, ui::TouchPhase::Ended, {20, 20});
    Run("clicks = owner.clicks; selected = tostring(ok.selected)");
    // The listener was added twice with the same table, yet one click counts once.
    EXPECT_EQ(Number("clicks"), 1);
    EXPECT_EQ(Text("lastType"), "onClick");
    EXPECT_EQ(Text("selected"), "true");
    Run(R"lua(
        ok.onClick:Remove(owner.onClick, owner)
        empty = tostring(ok.onClick.isEmpty)
    )lua");
    EXPECT_EQ(Text("empty"), "false");  // the button keeps its own click handling
}

TEST_F(UiScriptTest, ListsRenderThroughScriptFunctions) {
    Run(R"lua(
        view = UIPackage.CreateObject("Script", "Main")
        list = view:GetChild("list")
        list.itemRenderer = function(index, item) item.title = "row " .. index end
        list.numItems = 3
        third = list:GetChildAt(2).title
        thirdName = list:GetChildAt(2).name
        count = list.numChildren
    )lua");
    // The renderer's index starts at 1 while GetChildAt counts from 0, so the child at 2 was
    // rendered as row 3.
    EXPECT_EQ(Text("third"), "row 3");
    // The script sets titles only, so this name does not come from the renderer.
    EXPECT_EQ(Text("thirdName"), "item_3");
    EXPECT_EQ(Number("count"), 3);
}

TEST_F(UiScriptTest, CustomDataAndDesignValues) {
    Run(R"lua(
        view = UIPackage.CreateObject("Script", "Main")
        mat = WidgetManager.GetCustomData(view, "MAT")
        found, spaces = WidgetManager.TryGetCustomDataValue(view.data, "numspace")
        missing = tostring(WidgetManager.GetCustomData(nil, "mat"))
        nonText = tostring((WidgetManager.TryGetCustomDataValue(12, "mat")))
        width = UIManager.DesignWindowWidth
        yScale = UIContentScaler.yScale
        camera = tostring(UIManager.GetWidgetUICamera() ~= nil)
    )lua");
    EXPECT_EQ(Text("mat"), "ui/glow");
    // What C++ hands back through a reference comes to Lua as a second result, after the found
    // flag. The blank before numspace in the package's text is trimmed.
    EXPECT_EQ(Text("spaces"), "2");
    // A nil object yields nil and raises no error.
    EXPECT_EQ(Text("missing"), "nil");
    EXPECT_EQ(Text("nonText"), "false");
    EXPECT_EQ(Number("width"), 1920);
    // Lua holds the number as a double, so it is narrowed to float again before the comparison. At
    // 1920 x 1080 the scale is a hair under 1.
    EXPECT_FLOAT_EQ(static_cast<float>(Number("yScale")), 0.9999999f);
    EXPECT_EQ(Text("camera"), "true");
}

TEST_F(UiScriptTest, UtilitiesPlacementAndScrollCullingFromScripts) {
    // The render order, blur and culling calls have no result compared below; they are checked by
    // not raising an error, which would fail Run. The placement is measured against a projection
    // of the same world point, so the expected offset does not depend on where the camera puts it.
    Run(R"lua(
        view = UIPackage.CreateObject("Script", "Main")
        GRoot.inst:AddChild(view)
        red = WidgetManager.GetColor("#FF000080")
        redText = string.format("%g %g %g %.3f", red.r, red.g, red.b, red.a)
        bounds = WidgetManager.GetWidgetComponentSize(view)
        boundsText = string.format("%g %g %g %g", bounds.x, bounds.y, bounds.width, bounds.height)
        WidgetManager.SetChildrenRenderOrder(view, true)
        WidgetManager.SetChildrenRenderOrderArch(view, 1)
        WidgetManager.CreateBlur(view, 4)
        ok = view:GetChild("ok")
        WidgetManager.SetWorldPosToUIWithUIOffset(ok, 0, 0, 10, 10, 10)
        projected = WidgetManager.GetWorldToSelfWidgetPos(0, 0, 10)
        offsetText = string.format("%g %g", ok.x - projected.x, ok.y - projected.y)
        valid = tostring(WidgetManager.IsRaycastLocationValid(ok.displayObject))
        list = view:GetChild("list")
        list.numItems = 20
        WidgetManager.SetScrollCulling(list, true)
        WidgetManager.UpdateScrollCulling(list)
        firstIn = tostring(WidgetManager.IsChildInScrollView(list, list:GetChildAt(0)))
        lastIn = tostring(WidgetManager.IsChildInScrollView(list, nil))
        report = PhoneSystemInfo.BuildReport()
        hasModel = tostring(report:find("设备模型：", 1, true) == 1)
    )lua");
    // The last pair of digits is alpha: 0x80 is 128, and 128 / 255 is 0.502.
    EXPECT_EQ(Text("redText"), "1 0 0 0.502");
    EXPECT_EQ(Text("boundsText"), "0 0 400 400");
    // The vertical offset counts upwards while y in the UI grows downwards, so 10 becomes -10.
    EXPECT_EQ(Text("offsetText"), "10 -10");
    EXPECT_EQ(Text("valid"), "true");
    // Twenty rows of 20 overfill the list's height of 200, but the first one is in view at the
    // top.
    EXPECT_EQ(Text("firstIn"), "true");
    // This call passed nil as the child, which counts as outside the view.
    EXPECT_EQ(Text("lastIn"), "false");
    // The plain search finds the heading at position 1 only when the report begins with it.
    EXPECT_EQ(Text("hasModel"), "true");
}

TEST_F(UiScriptTest, TextFieldsHandOutOneFormatWithEveryMember) {
    // The defaults are asserted inside the script, before anything is changed, so a wrong one
    // fails Run. The changed format is assigned back to the field and read again through a second
    // variable, which shows that the field took the values.
    Run(R"lua(
        row = UIPackage.CreateObject("Script", "Row")
        title = row:GetChild("title")
        local f = title.textFormat
        assert(f.CWP_Enabled == true and f.CWP_MinLetterSpacing == 0 and f.CWP_StretchEnabled == false)
        f.CWP_StretchEnabled = true
        f.CWP_MinLetterSpacing = -2
        f.size = 30
        f.align = 2
        f.verticalAlign = 1
        f.outlineWidth = 1.5
        f.underlaySoftness = 0.25
        f.align = 7                         -- out of range: ignored
        title.textFormat = f
        local g = title.textFormat
        stretch, minSpacing, size = tostring(g.CWP_StretchEnabled), g.CWP_MinLetterSpacing, g.size
        align, valign, outline, width = g.align, g.verticalAlign, g.outline, g.outlineWidth
        softness = g.underlaySoftness
        local h = TextFormat.New()
        h:CopyFrom(g)
        copied = h.size
    )lua");
    EXPECT_EQ(Text("stretch"), "true");
    EXPECT_EQ(Number("minSpacing"), -2);
    EXPECT_EQ(Number("size"), 30);
    // The later 7 was ignored, so the 2 set before it stands.
    EXPECT_EQ(Number("align"), 2);
    EXPECT_EQ(Number("valign"), 1);
    // Only outlineWidth was set; outline reads the same value.
    EXPECT_EQ(Number("outline"), 1.5);
    EXPECT_EQ(Number("width"), 1.5);
    EXPECT_EQ(Number("softness"), 0.25);
    // CopyFrom fills a newly made format, so the size cannot be a default left in it.
    EXPECT_EQ(Number("copied"), 30);
}

}  // namespace
}  // namespace stalwyn::test

namespace stalwyn::test {
namespace {

// Adds the UI layer's start and shutdown round each test and records the sounds asked for instead
// of playing them.
class UiScriptEventsTest : public UiScriptTest {
protected:
    void SetUp() override {
        UiScriptTest::SetUp();
        ui_layer::Init();
        ui_sounds::SetPlayer([this](const std::optional<std::string>& s) { sounds.push_back(s.value_or("<none>")); });
    }
    // Reverse order of SetUp: the layer goes down while the stage and the packages are still
    // there.
    void TearDown() override {
        ui_layer::Shutdown();
        UiScriptTest::TearDown();
    }
    std::vector<std::string> sounds;
};

TEST_F(UiScriptEventsTest, ShortcutsSetListenersWithSoundsAndTheGlobalHookSeesClicks) {
    Run(R"lua(
        view = UIPackage.CreateObject("Script", "Main")
        ok = view:GetChild("ok")
        hooked = ""
        WidgetManager.SetGuiEventExtandCallBack(function(kind, sender) hooked = hooked .. kind .. ":" .. sender.name .. " " end)
        clicks = 0
        ok:setClick(function() clicks = clicks + 1 end, "event:/ui/ok")
        ok:FireClick()
        WidgetManager.addClick(ok, function() clicks = clicks + 10 end)
        ok:FireClick()
        view:setClick(function() end)
    )lua");
    // The first click adds 1. addClick keeps the earlier listener, so the second click adds 1 and
    // 10, which makes 12.
    EXPECT_EQ(Number("clicks"), 12);
    // The second add stored no sound event: nothing after the second click. The button's own
    // click sound (the package variable) has none set either.
    EXPECT_EQ(sounds, (std::vector<std::string>{"event:/ui/ok"}));
    // The hook runs once per click, even for the second one with its two listeners.
    EXPECT_EQ(Text("hooked"), "onClick:ok onClick:ok ");
    Run(R"lua(
        WidgetManager.SetGuiEventExtandCallBack(nil)
        set = tostring(WidgetManager.SetVariable(ok, "click", function() clicks = 100 end))
        other = tostring(WidgetManager.SetVariable(ok, "title", function() end))
        ok:FireClick()
    )lua");
    // The new function assigns where the others add, so exactly 100 shows that it ran and that no
    // adding listener ran after it.
    EXPECT_EQ(Number("clicks"), 100);
    EXPECT_EQ(Text("set"), "true");
    EXPECT_EQ(Text("other"), "true");
    // Unchanged although the button was clicked again: passing nil took the hook away.
    EXPECT_EQ(Text("hooked"), "onClick:ok onClick:ok ");
}

}  // namespace
}  // namespace stalwyn::test
