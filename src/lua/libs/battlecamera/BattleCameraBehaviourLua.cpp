// Script binding of the battle camera, the unit camera and the skill camera.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/battlecamera/BattleCameraBehaviour.h"
#include "lua/libs/battlecamera/UltraSkillCameraControl.h"
#include "lua/libs/battlecamera/UnitCameraBehaviour.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

namespace {

using B = BattleCameraBehaviour;
using U = UnitCameraBehaviour;
using NodePtr = std::shared_ptr<engine::Node>;

// An overloaded name has no single address to pass as a template argument, so each cast picks one
// signature. If the class changes that signature, the cast stops compiling.
constexpr auto CutNode = static_cast<void (B::*)(const NodePtr&, bool, bool)>(&B::CutToTarget);
// This form names a point that the camera looks up itself, where the one above takes the node.
constexpr auto CutPoint = static_cast<void (B::*)(CameraPointEnum, bool, bool)>(&B::CutToTarget);
constexpr auto LinearNode = static_cast<void (B::*)(const NodePtr&, float, bool)>(&B::LinearToTarget);
constexpr auto LinearPoint = static_cast<void (B::*)(CameraPointEnum, float, bool)>(&B::LinearToTarget);
// The unit camera's cut takes a single flag, so its casts differ from the battle camera's.
constexpr auto UnitCutNode = static_cast<void (U::*)(const NodePtr&, bool)>(&U::CutToTarget);
constexpr auto UnitCutPoint = static_cast<void (U::*)(CameraPointEnum, bool)>(&U::CutToTarget);
constexpr auto UnitLinearNode = static_cast<void (U::*)(const NodePtr&, float, bool)>(&U::LinearToTarget);
constexpr auto UnitLinearPoint = static_cast<void (U::*)(CameraPointEnum, float, bool)>(&U::LinearToTarget);

}  // namespace

// The node and point overloads share one script name each. CurrentAnchor, speed and collideAgainst
// are bound as fields, so a script write reaches the member itself; ObstructionStep checks the
// range of collideAgainst when it runs. Ins can be read and assigned, which lets a script choose
// the instance.
void InstallBattleCameraBehaviourLua(lua_State* L) {
    lua::LuaClass<B>(L, "BattleCameraBehaviour")
        .Base<engine::Component>()
        .Property<&B::Ins, &B::SetIns>("Ins")
        .Field<&B::CurrentAnchor>("CurrentAnchor")
        .Field<&B::speed>("speed")
        .Field<&B::collideAgainst>("collideAgainst")
        .Method<&B::Init>("Init")
        .Method<&B::ClearFollowTarget>("ClearFollowTarget")
        .Method<CutNode, CutPoint>("CutToTarget")
        .Method<LinearNode, LinearPoint>("LinearToTarget")
        .Method<&B::SetTargetGroup>("SetTargetGroup")
        .Method<&B::SetTargetGroupCenterRange>("SetTargetGroupCenterRange")
        .Method<&B::SetTargetGroupCenterOffset>("SetTargetGroupCenterOffset")
        .Method<&B::SetFixedRelativeTarget>("SetFixedRelativeTarget")
        .Method<&B::SetDamp>("SetDamp")
        .Method<&B::SetDefaultPosAndRot>("SetDefaultPosAndRot")
        .Method<&B::GetPointTransform>("GetPointTransform")
        .Method<&B::SetLiningEndAction>("SetLiningEndAction")
        .Method<&B::SetUnobstructableTarget>("SetUnobstructableTarget")
        .Method<&B::CleanUnobstructableTarget>("CleanUnobstructableTarget")
        .Method<&B::SetEasingFun>("SetEasingFun")
        .Method<&B::SetAccelerated>("SetAccelerated");
    // Offers part of the battle camera's calls under the same names. Damping, centre range and
    // offset, the default pose, point lookup and the end action are bound on BattleCameraBehaviour
    // alone, so a script has to set those there.
    lua::LuaClass<U>(L, "UnitCameraBehaviour")
        .Base<engine::Component>()
        .Method<&U::InitSkillPoint>("InitSkillPoint")
        .Method<UnitCutNode, UnitCutPoint>("CutToTarget")
        .Method<UnitLinearNode, UnitLinearPoint>("LinearToTarget")
        .Method<&U::SetTargetGroup>("SetTargetGroup")
        .Method<&U::SetFixedRelativeTarget>("SetFixedRelativeTarget")
        .Method<&U::SetUnobstructableTarget>("SetUnobstructableTarget")
        .Method<&U::CleanUnobstructableTarget>("CleanUnobstructableTarget")
        .Method<&U::ClearFollowTarget>("ClearFollowTarget")
        .Method<&U::SetAccelerated>("SetAccelerated")
        .Method<&U::SetEasingFun>("SetEasingFun");
    // OpenSkillCamera throws without a main camera or an assigned skill camera, so a script needs
    // both in place before calling it.
    lua::LuaClass<UltraSkillCameraControl>(L, "UltraSkillCameraControl")
        .Base<engine::Component>()
        .Method<&UltraSkillCameraControl::OpenSkillCamera>("OpenSkillCamera")
        .Method<&UltraSkillCameraControl::CloseSkillCamera>("CloseSkillCamera")
        .Method<&UltraSkillCameraControl::IsOtherExistUltraCamera>("IsOtherExistUltraCamera");
}

}  // namespace stalwyn
