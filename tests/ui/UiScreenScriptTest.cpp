// A screen written as a game's script would write it: a list scrolled by a touch flick with
// inertia, a slider dragged by its grip and a combo box choosing from its pop-up list, over frames
// of the engine, with every change event checked by the script. The script prints ok/FAIL lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "UiLayerFixture.h"
#include "platform/lua/LuaState.h"
#include "ui/RegisterUiLua.h"

namespace stalwyn::test {
namespace {

constexpr const char* kSource = R"json({
  "name": "Screen", "id": "sc1",
  "items": [
    {"type": "component", "id": "row", "name": "Row", "extension": "button", "width": 300, "height": 50,
     "children": [{"type": "text", "name": "title", "format": {"autoSize": "none"}, "width": 300, "height": 50}]},
    {"type": "component", "id": "vol", "name": "Volume", "extension": "slider", "width": 400, "height": 30,
     "children": [{"type": "graph", "name": "bar", "y": 5, "width": 400, "height": 20},
                  {"type": "graph", "name": "grip", "x": 390, "width": 20, "height": 30}]},
    {"type": "component", "id": "pick", "name": "Quality", "extension": "combobox", "width": 200, "height": 40,
     "children": [{"type": "text", "name": "title", "format": {"autoSize": "none"}, "width": 200, "height": 40}]},
    {"type": "component", "id": "main", "name": "Settings", "width": 1920, "height": 1080,
     "children": [
       {"type": "list", "name": "rows", "x": 100, "y": 100, "width": 300, "height": 500, "lineGap": 10,
        "defaultItem": "ui://sc1row"},
       {"type": "slider", "src": "vol", "name": "volume", "x": 700, "y": 100, "min": 0, "max": 100, "value": 0},
       {"type": "combobox", "src": "pick", "name": "quality", "x": 700, "y": 300,
        "items": [{"title": "Low", "name": "low"}, {"title": "Medium", "name": "medium"},
                  {"title": "High", "name": "high"}]}
     ]}
  ]
})json";

// The screen's script: builds the view, listens, and checks what each gesture changed.
constexpr const char* kScreen = R"lua(
failures = 0
report = {}
local function check(what, cond)
    local line = (cond and "ok " or "FAIL ") .. what
    print(line)
    report[#report + 1] = line
    if not cond then failures = failures + 1 end
end

view = UIPackage.CreateObject("Screen", "Settings")
GRoot.inst:AddChild(view)

rows = view:GetChild("rows")
rows.itemRenderer = function(index, item) item.title = "row " .. index end
rows.numItems = 40
pane = rows.scrollPane
scrolls, lastScrollY, backwards = 0, 0, false
pane.onScroll:Add(function()
    scrolls = scrolls + 1
    if pane.posY < lastScrollY then backwards = true end
    lastScrollY = pane.posY
end)

volume = view:GetChild("volume")
volumes = {}
WidgetManager.setOnChanged(volume, function() volumes[#volumes + 1] = volume.value end)

quality = view:GetChild("quality")
choices = {}
quality.onChanged:Add(function() choices[#choices + 1] = quality.value end)

function check_list_during_flick(releasedAt)
    check("the list follows the finger", math.abs(releasedAt - 200) < 0.01)
end

function check_list_after_flick(releasedAt)
    check("inertia carried the list past the release point", pane.posY > releasedAt + 100)
    check("the list stopped inside its content", pane.posY <= pane.contentHeight - pane.viewHeight)
    check("it scrolled forward only", not backwards)
    check("every frame of movement raised the scroll event", scrolls > 10)
    check("the rows kept their titles", rows:GetChildAt(0).title == "row 1")
end

function check_slider()
    check("three drags changed the slider three times", #volumes == 3)
    check("the last value is half way", math.abs((volumes[3] or 0) - 50) < 1e-3)
    check("the value rose with each drag", (volumes[1] or 0) < (volumes[2] or 0) and (volumes[2] or 0) < (volumes[3] or 0))
end

function check_combo()
    check("one choice was made", #choices == 1)
    check("the choice is High", choices[1] == "high" and quality.selectedIndex == 2)
    check("the title shows it", quality.title == "High")
end
)lua";

class UiScreenScriptTest : public UiLayerTest {
protected:
    void SetUp() override {
        UiLayerTest::SetUp();
        RegisterUiLua();
        state_.emplace();
        ASSERT_TRUE(ui::UIPackage::AddPackage(ui::PackPackageSource(kSource), "ui/", nullptr));
        StartOn(1920, 1080);
        Run(kScreen);
    }
    void Run(const std::string& code) {
        ASSERT_EQ(luaL_dostring(state_->L(), code.c_str()), LUA_OK) << lua_tostring(state_->L(), -1);
    }
    double Number(const char* expr) {
        Run(std::string("_v = ") + expr);
        lua_getglobal(state_->L(), "_v");
        const double v = lua_tonumber(state_->L(), -1);
        lua_pop(state_->L(), 1);
        return v;
    }
    void Touch(ui::TouchPhase phase, float x, float y) { ui::Stage::inst().HandleTouch(0, phase, {x, y}); }
    std::string Report() {
        Run("_r = table.concat(report, '\\n')");
        lua_getglobal(state_->L(), "_r");
        std::string r = lua_tostring(state_->L(), -1);
        lua_pop(state_->L(), 1);
        return r;
    }
    std::optional<lua::LuaState> state_;
};

TEST_F(UiScreenScriptTest, AScriptedScreenScrollsDragsAndChoosesOverFrames) {
    // Flick the list up: down at y 500, 40 up each frame for six frames, released at once.
    Touch(ui::TouchPhase::Began, 250, 500);
    for (int i = 1; i <= 6; ++i) {
        Step();
        Touch(ui::TouchPhase::Moved, 250, 500.0f - 40.0f * static_cast<float>(i));
    }
    const double released = Number("pane.posY");
    Run("check_list_during_flick(" + std::to_string(released) + ")");
    Touch(ui::TouchPhase::Ended, 250, 260);
    // Inertia runs until the list is still for a few frames.
    double last = -1;
    int still = 0;
    ASSERT_TRUE(StepUntil([&] {
        const double y = Number("pane.posY");
        still = y == last ? still + 1 : 0;
        last = y;
        return still >= 3;
    }));
    Run("check_list_after_flick(" + std::to_string(released) + ")");

    // Drag the slider's grip (at 690..710) 200 right in three moves: half of the 400-long bar.
    Touch(ui::TouchPhase::Began, 700, 115);
    for (float x : {767.0f, 833.0f, 900.0f}) {
        Step();
        Touch(ui::TouchPhase::Moved, x, 120);
    }
    Touch(ui::TouchPhase::Ended, 900, 120);
    Step();
    Run("check_slider()");

    // Open the combo box and choose its third row (rows of 40 below the box at y 340).
    Touch(ui::TouchPhase::Began, 800, 320);
    Touch(ui::TouchPhase::Ended, 800, 320);
    Step();
    Touch(ui::TouchPhase::Began, 800, 340 + 80 + 20);
    Step();
    Touch(ui::TouchPhase::Ended, 800, 340 + 80 + 20);
    Step();
    Run("check_combo()");

    const std::string report = Report();
    EXPECT_EQ(Number("failures"), 0) << report;
    EXPECT_EQ(report.find("FAIL"), std::string::npos) << report;
}

}  // namespace
}  // namespace stalwyn::test
