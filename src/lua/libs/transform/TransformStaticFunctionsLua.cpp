// Script binding of the scene-node library. Getters hand their numbers back as extra results;
// the engine's nodes are their own transforms, so the node and transform forms of an operation
// are one function.
#include "lua/libs/RegisterLuaLibs.h"
#include "assets/sceneobjects/DungeonInteractableObject.h"
#include "lua/libs/transform/TransformStaticFunctions.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {
namespace {

using F = TransformStaticFunctions;
using N = F::NodePtr;

// GetParent accepts one or two arguments, and a template argument needs a single function with a
// fixed signature. Each form therefore gets its own thin wrapper, and Install lists the wrappers
// together under one script name.
N GetParentOne(N node) { return F::GetParent(node); }
N GetParentAt(N node, int level) { return F::GetParent(node, level); }
// Leaves the flag out, so the outcome is whatever F::SetActive does when called with a node alone;
// nothing is decided in this wrapper.
void SetActiveOff(N node) { F::SetActive(node); }
void SetActiveTo(N node, bool active) { F::SetActive(node, active); }
// The two arguments fail differently. A dead node makes the call a silent no-op, while a live node
// with a dead target throws. The node is tested first, so when both are dead nothing is thrown.
void SetLocalEulerTo(N node, N target) {
    if (!engine::IsAlive(node)) return;
    // The message names SetLocalEuler even when the script came in through SetLocalEulerAngles,
    // because both names are bound to this function.
    if (!engine::IsAlive(target))
        throw std::invalid_argument("TransformStaticFunctions.SetLocalEuler: target is null or destroyed");
    // Copies the target's local angles once. Later turns of the target do not carry over, and the
    // two nodes may have different parents, so equal local angles need not mean equal world
    // facing.
    node->setLocalEulerAngles(target->localEulerAngles());
}
// Starts without a current level, leaving that to F::HideChildrenAtLevel; HideFrom is the form for
// a caller that supplies it.
void HideFromTop(N parent, int level) { F::HideChildrenAtLevel(parent, level); }
void HideFrom(N parent, int level, int current) { F::HideChildrenAtLevel(parent, level, current); }
// The three CreateChild wrappers differ by argument count: two, three or four. Position and
// rotation are optional from the right, so a script that wants a rotation must also pass a
// position.
N CreateChildAt(N parent, std::string name) { return F::CreateChild(parent, name); }
N CreateChildPos(N parent, std::string name, Vector3 pos) { return F::CreateChild(parent, name, pos); }
N CreateChildPosRot(N parent, std::string name, Vector3 pos, Vector3 rot) {
    return F::CreateChild(parent, name, pos, rot);
}
bool IsExcludeName(std::string name) { return F::IsExcludeName(name); }
// Takes the base engine::Object rather than a node, so a script can test other engine objects as
// well. Install binds it under two spellings.
bool IsNullObject(std::shared_ptr<engine::Object> object) { return F::IsNull(object); }
// Both LookAtXZ forms take two arguments, so only the type of the second, node or vector, tells
// them apart. The other wrapper groups in this block can be separated by count.
void LookAtNode(N cur, N target) { F::LookAtXZ(cur, target); }
void LookAtPoint(N cur, Vector3 pos) { F::LookAtXZ(cur, pos); }
// Unpacks the vector, so Rotate(node, v) with v = (0, 90, 0) ends in the same call as Rotate(node,
// 0, 90, 0).
void RotateBy(N node, Vector3 dir) { F::Rotate(node, dir.x, dir.y, dir.z); }
void RotateXYZ(N node, float x, float y, float z) { F::Rotate(node, x, y, z); }
// Fixes the space argument at 1, which makes a five-argument script call equal to the six-argument
// one with 1 at the end. Changing the constant changes each script call that omits the space.
void RotateSpeed(N node, float x, float y, float z, float speed) { F::Rotate(node, x, y, z, speed, 1); }
void RotateSpeedIn(N node, float x, float y, float z, float speed, int space) {
    F::Rotate(node, x, y, z, speed, space);
}
// Passes no speed, so the value used is the one F::RotateAroundSpeed applies by itself; AroundAt
// passes the script's own.
float AroundOne(N node, float x, float y, float z) { return F::RotateAroundSpeed(node, x, y, z); }
float AroundAt(N node, float x, float y, float z, float speed) {
    return F::RotateAroundSpeed(node, x, y, z, speed);
}

// The strings are the names scripts call, so correcting a spelling such as DestoryAllChild would
// break scripts that use it. Several names share one function: SetChildByIndex and
// SetSiblingIndex, or IsNull and IsNUll. SetLocalEuler accepts both the F form and the
// node-to-node form, while SetLocalRotation and SetLocalEulerAngles each offer just one of them. A
// function with several forms needs all of them in a single Function entry, as Rotate does with
// its four.
void Install(lua_State* L) {
    LuaClass<TransformStaticFunctions>(L, "TransformStaticFunctions")
        .Function<&F::SetName>("SetName")
        .Function<&F::GetName>("GetName")
        .Function<&IsExcludeName>("IsExcludeName")
        .Function<&F::GetChild>("GetChild")
        .Function<&F::GetChildById>("GetChildById")
        .Function<&F::FindUnitChild>("FindUnitChild")
        .Function<&F::GetChildCount>("GetChildCount")
        .Function<&F::GetChilders>("GetChilders")
        .Function<&F::GetChilderNames>("GetChilderNames")
        .Function<&F::GetChildForComponent>("GetChildForComponent")
        .Function<&F::IsChildOf>("IsChildOf")
        .Function<&F::SetParent>("SetParent")
        .Function<&GetParentOne, &GetParentAt>("GetParent")
        .Function<&F::SetParentObj>("SetParentObj")
        .Function<&F::SetParentObjNorm>("SetParentObjNorm")
        .Function<&F::TransferChildren>("TransferChildren")
        .Function<&F::SetSiblingIndex>("SetChildByIndex")
        .Function<&F::SetSiblingIndex>("SetSiblingIndex")
        .Function<&F::GetSiblingIndex>("GetSiblingIndex")
        .Function<&F::SetAsLastSibling>("SetAsLastSibling")
        .Function<&F::SetAsFirstSibling>("SetAsFirstSibling")
        .Function<&F::GetPosition>("GetPosition")
        .Function<&F::SetPosition>("SetPosition")
        .Function<&F::SetPositionX>("SetPositionX")
        .Function<&F::SetPositionY>("SetPositionY")
        .Function<&F::GetPositionX>("GetPositionX")
        .Function<&F::GetPositionZ>("GetPositionZ")
        .Function<&F::GetLocalPosition>("GetLocalPosition")
        .Function<&F::GetLocalPositionX>("GetLocalPositionX")
        .Function<&F::GetLocalPositionY>("GetLocalPositionY")
        .Function<&F::GetLocalPositionZ>("GetLocalPositionZ")
        .Function<&F::SetLocalPosition>("SetLocalPosition")
        .Function<&F::SetLocalPositionX>("SetLocalPositionX")
        .Function<&F::SetLocalPositionY>("SetLocalPositionY")
        .Function<&F::SetNetLocalPosition>("SetNetLocalPosition")
        .Function<&F::SetLocalPosWithPos>("SetLocalPosWithPos")
        .Function<&F::SetPosAndRotate>("SetPosAndRotate")
        .Function<&F::SetSameAttitude>("SetSameAttitude")
        .Function<&F::CopyTransform>("CopyTransform")
        .Function<&F::Distance>("Distance")
        .Function<&F::SetLocalEuler, &SetLocalEulerTo>("SetLocalEuler")
        .Function<&F::SetLocalEuler>("SetLocalRotation")
        .Function<&SetLocalEulerTo>("SetLocalEulerAngles")
        .Function<&F::GetLocalEuler>("GetLocalEuler")
        .Function<&F::GetLocalEulerY>("GetLocalEulerY")
        .Function<&F::SetWorldEuler>("SetWorldEuler")
        .Function<&F::GetWorldEuler>("GetWorldEuler")
        .Function<&F::SetRotateOffset>("SetRotateOffset")
        .Function<&F::GetLocalScale>("GetLocalScale")
        .Function<&F::SetLocalScale>("SetLocalScale")
        .Function<&F::LookAt>("LookAt")
        .Function<&F::LookAtForPos>("LookAtForPos")
        .Function<&F::RotateRound>("RotateRound")
        .Function<&F::TranslateForward>("TranslateForward")
        .Function<&F::Translate>("Translate")
        .Function<&F::IsActive>("IsActive")
        .Function<&F::IsActiveInHierarchy>("IsActiveInHierarchy")
        .Function<&F::IsAciveInHierarchy>("IsAciveInHierarchy")
        .Function<&SetActiveOff, &SetActiveTo>("SetActive")
        .Function<&F::SetRoleSubPartActive>("SetRoleSubPartActive")
        .Function<&HideFromTop, &HideFrom>("HideChildrenAtLevel")
        .Function<&F::DestoryAllChild>("DestoryAllChild")
        .Function<&IsNullObject>("IsNull")
        .Function<&IsNullObject>("IsNUll")
        .Function<&F::CreateObj>("CreateObj")
        .Function<&CreateChildAt, &CreateChildPos, &CreateChildPosRot>("CreateChild")
        .Function<&F::CreateObjByTemplate>("CreateObjByTemplate")
        .Function<&F::TryGetIntersectPoint>("TryGetIntersectPoint")
        .Function<&F::GetChildBySceneNode>("GetChildBySceneNode")
        .Function<&F::GetChildersCanvasGroup>("GetChildersCanvasGroup")
        .Function<&F::LuaLocalPosition>("LuaLocalPosition")
        .Function<&F::RelativePosition>("RelativePosition")
        .Function<&F::SetPosModelInfo>("SetPosModelInfo")
        .Function<&F::SetPosAndRotateInfo>("SetPosAndRotateInfo")
        .Function<&F::SetForwardOffset>("SetForwardOffset")
        .Function<&F::CameraMoveLineZ>("CameraMoveLineZ")
        .Function<&F::GetSizeZ>("GetSizeZ")
        .Function<&F::SetWorldRotateOffset>("SetWorldRotateOffset")
        .Function<&F::SetLookRotation>("SetLookRotation")
        .Function<&F::SetInitLookRotation>("SetInitLookRotation")
        .Function<&LookAtNode, &LookAtPoint>("LookAtXZ")
        .Function<&RotateSpeedIn, &RotateSpeed, &RotateXYZ, &RotateBy>("Rotate")
        .Function<&AroundAt, &AroundOne>("RotateAroundSpeed")
        .Function<&F::RotateAroundAngle>("RotateAroundAngle")
        .Function<&F::PlayAnimation>("PlayAnimation")
        .Function<&F::SetAnimatorEnabled>("SetAnimatorEnabled")
        .Function<&F::SetColliderVisible>("SetColliderVisible")
        .Function<&F::GetBoxCollider>("GetBoxCollider")
        .Function<&F::SetBoxColliderSize>("SetBoxColliderSize")
        .Function<&F::SetBoxColliderCenter>("SetBoxColliderCenter")
        .Function<&F::GetCameraComponent>("GetCameraComponent")
        .Function<&F::GetDungeonInteractableObject>("GetDungeonInteractableObject")
        .Function<&F::DestroyComponent>("DestroyComponent")
        .Function<&F::SetSceneNodeLayerValue>("SetSceneNodeLayerValue")
        .Function<&F::ScreenToWorldPoint>("ScreenToWorldPoint")
        .Function<&F::ScreenPointToWidgetPos>("ScreenPointToWidgetPos");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

// Install sits in an unnamed namespace and cannot be reached from other source files. This
// function has external linkage and is the way in; it needs a valid Lua state, which it passes on
// unchanged.
void InstallTransformStaticFunctionsLua(lua_State* L) { lua::Install(L); }

}  // namespace stalwyn
