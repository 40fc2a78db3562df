// A battle-camera scene driven by a script for 600 frames at 60 frames a second: a cut, a timed
// move with its end call, a group kept in the screen band while the units walk, a fixed offset,
// obstruction reports through a clickable wall, and a rest; the poses are checked at marks.
#include <gtest/gtest.h>

#include "assets/sceneobjects/SceneObjectClick.h"
#include "lua/libs/CameraTestSupport.h"
#include "lua/libs/battlecamera/BattleCameraBehaviour.h"
#include "platform/math/LayerMask.h"
#include "platform/lua/LuaFunction.h"
#include "platform/physics/BoxCollider.h"

namespace stalwyn::test {
namespace {

constexpr const char* kScene = R"lua(
local battle = CameraStaticFunction.AddBattleCameraBehaviour(rig)
ended, reports, lastReport = 0, 0, ''
battle:SetLiningEndAction(function() ended = ended + 1 end)
function OnFrame(frame)
    if frame == 0 then
        battle:CutToTarget(start, false, false)
    elseif frame == 1 then
        battle:SetEasingFun(1)
        battle:LinearToTarget(point, 1.0, false)
    elseif frame == 100 then
        battle:SetDamp(0.2)
        battle:SetTargetGroup({u1, u2})
    elseif frame == 300 then
        battle:SetFixedRelativeTarget(u1)
    elseif frame == 400 then
        battle:SetUnobstructableTarget({u1, u2}, function(data)
            reports = reports + 1
            lastReport = table.concat(data, ',')
        end)
    elseif frame == 450 then
        battle:CleanUnobstructableTarget()
    elseif frame == 500 then
        battle:ClearFollowTarget()
    end
    -- The units walk to the left until frame 250, then to the right.
    if frame >= 100 and frame < 400 then
        local dx = frame < 250 and -0.05 or 0.02
        for _, u in ipairs({u1, u2}) do
            local p = u.localPosition
            u.localPosition = Vector3.New(p.x + dx, p.y, p.z)
        end
    end
end
)lua";

class ScriptedBattleSceneTest : public CameraTest {};

TEST_F(ScriptedBattleSceneTest, SixHundredFramesWithPosesAtTheMarks) {
    engine::LayerMask::SetLayerName(8, "SceneObjectClick");
    auto rig = MakeNode("BattleRig");
    auto camera = MakeNode("Camera", {}, rig)->AddComponent<engine::Camera>();
    camera->node()->setTag("MainCamera");
    CameraStaticFunction::InitBaseCamera(camera);
    auto start = MakeNode("Start", {5, 0, -10});
    auto point = MakeNode("Point", {-1, 0, -12});
    auto u1 = MakeNode("U1", {-2, 0, 10});
    auto u2 = MakeNode("U2", {-1, 0, 12});
    SetGlobal("rig", rig);
    SetGlobal("start", start);
    SetGlobal("point", point);
    SetGlobal("u1", u1);
    SetGlobal("u2", u2);
    Run(kScene);
    lua::LuaFunction onFrame;
    {
        lua_State* L = Lua().L();
        lua_getglobal(L, "OnFrame");
        onFrame = lua::LuaType<lua::LuaFunction>::Check(L, -1, 1);
        lua_pop(L, 1);
    }
    auto number = [&](const char* name) {
        lua_State* L = Lua().L();
        lua_getglobal(L, name);
        const double v = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return v;
    };
    auto centreX = [&] {
        const Vector3 c = (u1->position() + u2->position()) * 0.5f;
        return camera->WorldToViewportPoint(c).x;
    };
    std::shared_ptr<engine::Node> wall;
    Vector3 offset, atRest;
    for (int frame = 0; frame < 600; ++frame) {
        if (frame == 400) {
            // A clickable wall comes between the units and the camera.
            wall = MakeNode("Wall", (u1->position() + rig->position()) * 0.5f);
            wall->setLayer(8);
            wall->AddComponent<physics::BoxCollider>()->size = {30, 30, 0.5f};
            wall->AddComponent<SceneObjectClick>()->IntData = 7;
        }
        onFrame.Call(frame);
        Step(1, 1 / 60.0f);
        SCOPED_TRACE(frame);
        switch (frame) {
            case 0: ExpectNear(rig->position(), {5, 0, -10}); break;
            case 30: ExpectNear(rig->position(), {2, 0, -11}, 1e-3f); break;  // halfway
            case 70:
                ExpectNear(rig->position(), {-1, 0, -12}, 1e-4f);
                EXPECT_EQ(number("ended"), 1);
                break;
            case 99: ExpectNear(rig->position(), {-1, 0, -12}, 1e-4f); break;  // at rest
            case 249:
                // Walking left faster than the band lets it lag: the rig has moved left.
                EXPECT_LT(rig->position().x, -1.0f);
                EXPECT_FLOAT_EQ(rig->position().y, 0.0f);
                EXPECT_NEAR(rig->position().z, 0.0f, 1e-5f);
                break;
            case 299:
                EXPECT_GE(centreX(), 0.5f - 1e-3f);
                EXPECT_LE(centreX(), 1.0f);
                offset = rig->position() - u1->position();
                break;
            case 399: ExpectNear(rig->position(), u1->position() + offset, 1e-4f); break;
            case 449:
                EXPECT_GT(number("reports"), 0);
                break;
            case 500: atRest = rig->position(); break;
            case 599:
                ExpectNear(rig->position(), atRest);
                EXPECT_EQ(number("ended"), 1);
                break;
        }
        if (HasFatalFailure()) return;
    }
    std::string last;
    {
        lua_State* L = Lua().L();
        lua_getglobal(L, "lastReport");
        last = lua_tostring(L, -1);
        lua_pop(L, 1);
    }
    EXPECT_EQ(last, "7,7");
    // Nothing reported after the clean-up at frame 450: 50 frames of 1/60 s are 41 or 42 physics
    // steps of 0.02 s, each with one report.
    EXPECT_GE(number("reports"), 40);
    EXPECT_LE(number("reports"), 44);
    engine::LayerMask::SetLayerName(8, "");
}

}  // namespace
}  // namespace stalwyn::test
