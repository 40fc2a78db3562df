#pragma once
// The scripts' scene-node library: names, lookups by path, parents and sibling order, positions,
// rotations and scales, activity and a segment intersection test. Getters give their defaults
// (0, 1 for scales, -1 for indexes, "" for names, null, false) for a null or destroyed node;
// operations documented "no test" throw std::invalid_argument for one, which reaches the script
// as an error.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Node.h"
#include "platform/eventsystem/CanvasGroup.h"
#include "platform/physics/BoxCollider.h"

namespace stalwyn {

class DungeonInteractableObject;

class TransformStaticFunctions {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    static constexpr const char* kTag = "TransformStaticFunctions";

    // --- names and lookup ----------------------------------------------------------------------
    /// An empty name becomes "none".
    /// An empty or missing (nil) name becomes "none".
    static void SetName(const NodePtr& node, const std::optional<std::string>& name);
    static std::string GetName(const NodePtr& node);
    /// Paths whose miss is not logged ("Root/S_EMotion").
    static bool IsExcludeName(std::string_view name);
    /// Tries the path's last segment, the whole path, then the path without "Root/"; a miss
    /// writes one error line with the script traceback unless the path is excluded.
    static NodePtr GetChild(const NodePtr& node, const std::string& path);
    static NodePtr GetChildById(const NodePtr& node, int childId);
    /// No test.
    static NodePtr FindUnitChild(const NodePtr& node, const std::string& name);
    static int GetChildCount(const NodePtr& parent);
    static std::vector<NodePtr> GetChilders(const NodePtr& parent);
    /// "#a#b" for the children a and b.
    static std::string GetChilderNames(const NodePtr& parent);
    /// No test: the node and its active descendants, depth first.
    static std::vector<NodePtr> GetChildForComponent(const NodePtr& parent);
    static bool IsChildOf(const NodePtr& node, const NodePtr& parent);

    // --- parents and sibling order -------------------------------------------------------------
    static void SetParent(const NodePtr& child, const NodePtr& parent, bool isWorldPosStays);
    /// The ancestor `layoutIndex` levels up; null past the root or below 1.
    static NodePtr GetParent(const NodePtr& node, int layoutIndex = 1);
    static void SetParentObj(const NodePtr& child, const NodePtr& parent);
    static void SetParentObjNorm(const NodePtr& child, const NodePtr& parent);
    static void TransferChildren(const NodePtr& src, const NodePtr& dst);
    static void SetSiblingIndex(const NodePtr& node, int index);
    static int GetSiblingIndex(const NodePtr& node);
    static void SetAsLastSibling(const NodePtr& node);
    static void SetAsFirstSibling(const NodePtr& node);

    // --- positions -----------------------------------------------------------------------------
    static void GetPosition(const NodePtr& node, float& x, float& y, float& z);
    static void SetPosition(const NodePtr& node, float x, float y, float z);
    static void SetPositionX(const NodePtr& node, float x);
    static void SetPositionY(const NodePtr& node, float y);
    static float GetPositionX(const NodePtr& node);
    static void GetPositionZ(const NodePtr& node, float& z);
    static void GetLocalPosition(const NodePtr& node, float& x, float& y, float& z);
    static void GetLocalPositionX(const NodePtr& node, float& v);
    static void GetLocalPositionY(const NodePtr& node, float& v);
    static void GetLocalPositionZ(const NodePtr& node, float& v);
    static void SetLocalPosition(const NodePtr& node, float x, float y, float z);
    static void SetLocalPositionX(const NodePtr& node, float x);
    static void SetLocalPositionY(const NodePtr& node, float y);
    /// Whole thousandths of a unit.
    static void SetNetLocalPosition(const NodePtr& node, int x, int y, int z);
    static void SetLocalPosWithPos(const NodePtr& node, const NodePtr& pos);
    static void SetPosAndRotate(const NodePtr& node, const NodePtr& posModel);
    static void SetSameAttitude(const NodePtr& target, const NodePtr& source);
    /// No test: world position, world rotation and local scale of `src`.
    static void CopyTransform(const NodePtr& src, const NodePtr& dst);
    /// No test.
    static float Distance(const NodePtr& a, const NodePtr& b);

    // --- rotations and scales ------------------------------------------------------------------
    static void SetLocalEuler(const NodePtr& node, float x, float y, float z);
    static void GetLocalEuler(const NodePtr& node, float& x, float& y, float& z);
    static void GetLocalEulerY(const NodePtr& node, float& y);
    static void SetWorldEuler(const NodePtr& node, float x, float y, float z);
    static void GetWorldEuler(const NodePtr& node, float& x, float& y, float& z);
    /// No test.
    static void SetRotateOffset(const NodePtr& node, float x, float y, float z);
    static void GetLocalScale(const NodePtr& node, float& x, float& y, float& z);
    static void SetLocalScale(const NodePtr& node, float x, float y, float z);
    static void LookAt(const NodePtr& node, const NodePtr& target);
    static void LookAtForPos(const NodePtr& node, float x, float y, float z);
    static Vector3 RotateRound(Vector3 position, Vector3 center, Vector3 axis, float angle);
    static void TranslateForward(const NodePtr& node, float spped);
    static void Translate(const NodePtr& node, float x, float y, float z);

    // --- activity and creation -----------------------------------------------------------------
    static bool IsActive(const NodePtr& node);
    static bool IsActiveInHierarchy(const NodePtr& node);
    /// No test.
    static bool IsAciveInHierarchy(const NodePtr& node);
    static void SetActive(const NodePtr& node, bool active = false);
    static void SetRoleSubPartActive(const NodePtr& node, const std::string& goPath, bool active);
    /// No test.
    static void HideChildrenAtLevel(const NodePtr& parent, int levelToHide, int currentLevel = 1);
    /// No test: deactivates every direct child.
    static void DestoryAllChild(const NodePtr& parent);
    static bool IsNull(const std::shared_ptr<engine::Object>& object);
    /// No test on the parent: a new node at the world origin under it.
    static NodePtr CreateObj(const std::string& name, const NodePtr& parent);
    static NodePtr CreateChild(const NodePtr& parent, const std::string& name, Vector3 pos = Vector3(0.0f),
                               Vector3 rot = Vector3(0.0f));
    /// No test: a copy of the template's tree under the parent (none: a scene root) whose local
    /// position, Euler angles and scale are then the template's own.
    static NodePtr CreateObjByTemplate(const NodePtr& templateNode, const NodePtr& parent);

    // --- lookups, placement and turning by model --------------------------------------------
    /// The engine's global find of an active node by name, or by path from a scene root.
    static NodePtr GetChildBySceneNode(const std::optional<std::string>& path);
    /// Each direct child's canvas group (null where it has none); null for a null parent.
    static std::optional<std::vector<std::shared_ptr<eventsystem::CanvasGroup>>>
    GetChildersCanvasGroup(const NodePtr& parent);
    /// {x, y, z} of the local position; nothing for a null node.
    using XYZ = std::map<std::string, float>;
    static std::optional<XYZ> LuaLocalPosition(const NodePtr& node);
    /// No test: `objB`'s world position in `objA`'s local space, as {x, y, z}.
    static XYZ RelativePosition(const NodePtr& objA, const NodePtr& objB);
    /// The node joins the model's parent (keeping its world placement while it moves), then
    /// takes the model's local position, rotation and scale (SetPosAndRotateInfo: not the scale).
    /// A null model is an error.
    static void SetPosModelInfo(const NodePtr& node, const NodePtr& posModel);
    static void SetPosAndRotateInfo(const NodePtr& node, const NodePtr& posModel);
    /// No test: local position += (x, y, z x the z of the target's forward direction).
    static void SetForwardOffset(const NodePtr& obj, const NodePtr& target, float x, float y,
                                 float z);
    /// The camera node's local z := the target's local z + offsetZ.
    static void CameraMoveLineZ(const NodePtr& camera, const NodePtr& target, float offsetZ);
    /// The mesh bounds' size along y times the local scale z; 0 for a null node. A node without
    /// a mesh filter is an error.
    static float GetSizeZ(const NodePtr& node);
    /// No test.
    static void SetWorldRotateOffset(const NodePtr& obj, float x, float y, float z);
    /// No test: local rotation looking along (x / 1000, 0, z / 1000).
    static void SetLookRotation(const NodePtr& obj, int x, int z);
    /// No test: local rotation looking along (x, 0, z).
    static void SetInitLookRotation(const NodePtr& obj, int x, int z);
    /// No test: forward := the horizontal direction to the target (zero when closer than 1e-5).
    static void LookAtXZ(const NodePtr& cur, const NodePtr& target);
    static void LookAtXZ(const NodePtr& cur, Vector3 pos);
    /// Turns by the Euler angles about the node's own axes.
    static void Rotate(const NodePtr& node, float x, float y, float z);
    /// Turns by (x, y, z) x speed x the frame time, about the node's own axes (space 1) or the
    /// world's (space 0).
    static void Rotate(const NodePtr& node, float x, float y, float z, float speed, int space);
    /// Turns about the world x axis through (x, y, z) by speed x the frame time degrees; the new
    /// world z, 0 for a null node.
    static float RotateAroundSpeed(const NodePtr& node, float x, float y, float z,
                                   float speed = 1.0f);
    static float RotateAroundAngle(const NodePtr& node, float x, float y, float z, float angle);

    // --- components ---------------------------------------------------------------------------
    /// Plays the named clip on the node's legacy animation component; an unknown clip changes
    /// nothing, a node without the component is an error.
    static void PlayAnimation(const NodePtr& node, const std::string& name);
    /// A node without an animator is an error.
    static void SetAnimatorEnabled(const NodePtr& node, bool enable);
    /// Enables the node's box collider; a node without one is an error.
    static void SetColliderVisible(const NodePtr& node, bool show);
    static std::shared_ptr<physics::BoxCollider> GetBoxCollider(const NodePtr& node);
    static void SetBoxColliderSize(const NodePtr& node, float x, float y, float z);
    static void SetBoxColliderCenter(const NodePtr& node, float x, float y, float z);
    /// No test.
    static std::shared_ptr<engine::Camera> GetCameraComponent(const NodePtr& obj);
    /// A null node logs "sceneNode is Null".
    static std::shared_ptr<DungeonInteractableObject> GetDungeonInteractableObject(
        const NodePtr& node);
    static void DestroyComponent(const std::shared_ptr<engine::Component>& cmp);
    /// No test.
    static void SetSceneNodeLayerValue(const NodePtr& obj, int layer);

    // --- screen --------------------------------------------------------------------------------
    /// The world point of the screen centre at depth 0 through the main camera; 0s without one.
    static void ScreenToWorldPoint(float& x, float& y, float& z);
    /// Screen pixels (origin bottom left) to UI coordinates of the UI root (origin top left).
    static Vector2 ScreenPointToWidgetPos(Vector2 screenPos);

    // --- geometry ------------------------------------------------------------------------------
    /// Whether the segments AB and CD cross at one point, and that point ((0, 0, 0) otherwise).
    static bool TryGetIntersectPoint(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3& point);
};

}  // namespace stalwyn
