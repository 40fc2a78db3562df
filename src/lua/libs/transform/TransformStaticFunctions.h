#pragma once
// The scripts' scene-node library: names, lookups by path, parents and sibling order, positions,
// rotations and scales, activity and a segment intersection test. Getters give their defaults
// (0, 1 for scales, -1 for indexes, "" for names, null, false) for a null or destroyed node;
// operations documented "no test" throw std::invalid_argument for one, which reaches the script
// as an error.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Node.h"

namespace stalwyn {

class TransformStaticFunctions {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    static constexpr const char* kTag = "TransformStaticFunctions";

    // --- names and lookup ----------------------------------------------------------------------
    /// An empty name becomes "none".
    static void SetName(const NodePtr& node, const std::string& name);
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

    // --- geometry ------------------------------------------------------------------------------
    /// Whether the segments AB and CD cross at one point, and that point ((0, 0, 0) otherwise).
    static bool TryGetIntersectPoint(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3& point);
};

}  // namespace stalwyn
