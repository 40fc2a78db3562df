/*
 * Carries out script requests on scene nodes: finding them, moving and turning them, switching
 * them on and off, and reaching their components. Nearly all functions first check that the node
 * is alive, then either fall back to a quiet default or throw through Need, and which of the two
 * applies is part of each function's contract with scripts. Node state lives in the engine, so the
 * functions keep none of their own between calls. Where a node takes both a new parent and local
 * values, the parent is set first, because reparenting that preserves world placement rewrites the
 * local values. Two geometry helpers work on plain vectors without touching a node.
 */
#include "lua/libs/transform/TransformStaticFunctions.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "assets/sceneobjects/DungeonInteractableObject.h"
#include "core/log/Log.h"
#include "lua/LuaManager.h"
#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/device/Screen.h"
#include "platform/engine/Time.h"
#include "platform/reflect/ObjectCloner.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/widgets/object/GRoot.h"

namespace stalwyn {
namespace {

using F = TransformStaticFunctions;
using NodePtr = F::NodePtr;

// Compared with the full path string as the script passed it, so an entry must include its "Root/"
// prefix to match.
constexpr std::array<std::string_view, 1> kExcludeNameArray = {"Root/S_EMotion"};

// A shared pointer can still be non-null after the engine has destroyed its node, so a plain null
// test would not be enough here.
bool Live(const NodePtr& node) { return engine::IsAlive(node); }

// The strict counterpart of Live. The operation name goes into the message, so a script error
// tells which library call was given the bad node.
void Need(const NodePtr& node, const char* operation) {
    if (!Live(node))
        throw std::invalid_argument(std::string("TransformStaticFunctions.") + operation +
                                    ": node is null or destroyed");
}

// Erases "Root/" wherever it occurs, not just at the front: "Root/Body/Root/Arm" becomes
// "Body/Arm".
std::string WithoutRoot(std::string path) {
    static constexpr std::string_view kRoot = "Root/";
    // The search resumes at the same index because the erase has pulled the rest of the text down
    // to it; "Root/Root/Arm" therefore loses both prefixes and gives "Arm".
    for (size_t at = path.find(kRoot); at != std::string::npos; at = path.find(kRoot, at))
        path.erase(at, kRoot.size());
    return path;
}

// Appends to the list without clearing it, so the caller supplies an empty one. The root must be
// alive, as it is dereferenced at once.
void CollectActive(const NodePtr& root, std::vector<NodePtr>& out) {
    root->VisitSubtree([&root, &out](const engine::Node& node) {
        // The root is exempt from the activity test, so an inactive root still yields itself. Its
        // descendants then count as inactive in the hierarchy and are skipped, leaving a list of
        // one.
        if (&node != root.get() && !node.activeInHierarchy()) return engine::Node::Visit::Skip;
        out.push_back(const_cast<engine::Node&>(node).shared());
        return engine::Node::Visit::Into;
    });
}

// Accepts null so that the result of a failed Find can be passed straight in. It compares the
// node's own flag, not the hierarchy state, so a node hidden by an inactive ancestor is still
// switched correctly.
void SetActiveIfDiffers(const NodePtr& node, bool active) {
    if (node && node->activeSelf() != active) node->SetActive(active);
}

}  // namespace

void F::SetName(const NodePtr& node, const std::optional<std::string>& name) {
    if (Live(node)) node->setName(!name || name->empty() ? "none" : *name);
}

std::string F::GetName(const NodePtr& node) { return Live(node) ? node->name() : std::string(); }

bool F::IsExcludeName(std::string_view name) {
    for (auto excluded : kExcludeNameArray)
        if (name == excluded) return true;
    return false;
}

// For "Root/Body/Hand" the lookups are "Hand", then "Root/Body/Hand", then "Body/Hand". The order
// matters: a hit on the last segment alone wins over a hit on the full path.
NodePtr F::GetChild(const NodePtr& node, const std::string& path) {
    if (Live(node)) {
        const size_t slash = path.rfind('/');
        // Without a slash the last segment is the path itself. The view points into the caller's
        // string, which outlives its use here.
        const std::string_view last =
            slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
        if (auto hit = node->Find(last)) return hit;
        if (auto hit = node->Find(path)) return hit;
        if (auto hit = node->Find(WithoutRoot(path))) return hit;
    }
    // The traceback is only taken for a line that is written.
    if (IsExcludeName(path) || !Log::HasLoggers()) return nullptr;
    // A null node also ends up here and is reported under the name "null", so a miss caused by a
    // missing parent can be told from a wrong path.
    Log::LogErrorFormat(kTag, "{0}找不到路径：{1} \n {2}", node ? node->name() : std::string("null"),
                        path, LuaManager::GetLuaStack());
    return nullptr;
}

NodePtr F::GetChildById(const NodePtr& node, int childId) {
    return Live(node) ? node->GetChild(childId) : nullptr;
}

// Differs from GetChild in the dead-node case, which throws here instead of being logged. A path
// that is not found still logs and returns null.
NodePtr F::FindUnitChild(const NodePtr& node, const std::string& name) {
    Need(node, "FindUnitChild");
    return GetChild(node, name);
}

int F::GetChildCount(const NodePtr& parent) { return Live(parent) ? parent->childCount() : 0; }

std::vector<NodePtr> F::GetChilders(const NodePtr& parent) {
    return Live(parent) ? parent->children() : std::vector<NodePtr>{};
}

std::string F::GetChilderNames(const NodePtr& parent) {
    std::string names;
    if (!Live(parent)) return names;
    for (const auto& child : parent->children()) names += "#" + child->name();
    return names;
}

// Throws for a dead parent, whereas GetChilders returns an empty list; the result starts with the
// parent itself.
std::vector<NodePtr> F::GetChildForComponent(const NodePtr& parent) {
    Need(parent, "GetChildForComponent");
    std::vector<NodePtr> out;
    CollectActive(parent, out);
    return out;
}

bool F::IsChildOf(const NodePtr& node, const NodePtr& parent) {
    return Live(node) && Live(parent) && node->IsChildOf(*parent);
}

void F::SetParent(const NodePtr& child, const NodePtr& parent, bool isWorldPosStays) {
    if (Live(child) && Live(parent)) child->SetParent(parent, isWorldPosStays);
}

// Climbs one parent per step, so 1 gives the direct parent and 2 the grandparent. The loop also
// stops when it runs past the root, which turns a too large index into null rather than a bad
// dereference.
NodePtr F::GetParent(const NodePtr& node, int layoutIndex) {
    if (!Live(node) || layoutIndex < 1) return nullptr;
    engine::Node* at = node.get();
    for (int i = 0; i < layoutIndex && at; ++i) at = at->parent();
    return at ? at->shared() : nullptr;
}

// Tests just the child and hands the parent on as given, while SetParent does nothing unless both
// are alive.
void F::SetParentObj(const NodePtr& child, const NodePtr& parent) {
    Need(child, "SetParentObj");
    child->SetParent(parent, true);
}

// The local values are reset after the reparenting, because keeping the world placement during the
// move computes new local ones. The child ends at the parent's origin, unrotated and with local
// scale 1.
void F::SetParentObjNorm(const NodePtr& child, const NodePtr& parent) {
    Need(child, "SetParentObjNorm");
    child->SetParent(parent, true);
    child->setLocalPosition(Vector3(0.0f));
    child->setLocalRotation(math::Identity());
    child->setLocalScale(Vector3(1.0f));
}

void F::TransferChildren(const NodePtr& src, const NodePtr& dst) {
    Need(src, "TransferChildren");
    // Works on a copy of the list, since moving a child to the new parent changes the source's own
    // children during the loop.
    const std::vector<NodePtr> snapshot = src->children();
    for (const auto& child : snapshot) child->SetParent(dst, true);
}

void F::SetSiblingIndex(const NodePtr& node, int index) {
    if (Live(node)) node->SetSiblingIndex(index);
}

int F::GetSiblingIndex(const NodePtr& node) { return Live(node) ? node->GetSiblingIndex() : -1; }

void F::SetAsLastSibling(const NodePtr& node) {
    if (Live(node)) node->SetAsLastSibling();
}

void F::SetAsFirstSibling(const NodePtr& node) {
    if (Live(node)) node->SetAsFirstSibling();
}

void F::GetPosition(const NodePtr& node, float& x, float& y, float& z) {
    // Zeroed before the test so that the early return leaves all three outputs defined.
    x = y = z = 0.0f;
    if (!Live(node)) return;
    const Vector3 p = node->position();
    x = p.x, y = p.y, z = p.z;
}

void F::SetPosition(const NodePtr& node, float x, float y, float z) {
    if (Live(node)) node->setPosition({x, y, z});
}

// The engine setter takes a whole vector, so the current position is read first to carry y and z
// over unchanged.
void F::SetPositionX(const NodePtr& node, float x) {
    if (!Live(node)) return;
    Vector3 p = node->position();
    p.x = x;
    node->setPosition(p);
}

void F::SetPositionY(const NodePtr& node, float y) {
    if (!Live(node)) return;
    Vector3 p = node->position();
    p.y = y;
    node->setPosition(p);
}

float F::GetPositionX(const NodePtr& node) { return Live(node) ? node->position().x : 0.0f; }

void F::GetPositionZ(const NodePtr& node, float& z) { z = Live(node) ? node->position().z : 0.0f; }

void F::GetLocalPosition(const NodePtr& node, float& x, float& y, float& z) {
    x = y = z = 0.0f;
    if (!Live(node)) return;
    const Vector3 p = node->localPosition();
    x = p.x, y = p.y, z = p.z;
}

void F::GetLocalPositionX(const NodePtr& node, float& v) { v = Live(node) ? node->localPosition().x : 0.0f; }
void F::GetLocalPositionY(const NodePtr& node, float& v) { v = Live(node) ? node->localPosition().y : 0.0f; }
void F::GetLocalPositionZ(const NodePtr& node, float& v) { v = Live(node) ? node->localPosition().z : 0.0f; }

void F::SetLocalPosition(const NodePtr& node, float x, float y, float z) {
    if (Live(node)) node->setLocalPosition({x, y, z});
}

// Same read, change and write-back as SetPositionX, but in the parent's space.
void F::SetLocalPositionX(const NodePtr& node, float x) {
    if (!Live(node)) return;
    Vector3 p = node->localPosition();
    p.x = x;
    node->setLocalPosition(p);
}

void F::SetLocalPositionY(const NodePtr& node, float y) {
    if (!Live(node)) return;
    Vector3 p = node->localPosition();
    p.y = y;
    node->setLocalPosition(p);
}

// Each integer becomes a float before the division, so fractions survive: 1500 gives 1.5, where
// integer division would give 1.
void F::SetNetLocalPosition(const NodePtr& node, int x, int y, int z) {
    if (Live(node))
        node->setLocalPosition({static_cast<float>(x) / 1000.0f, static_cast<float>(y) / 1000.0f,
                                static_cast<float>(z) / 1000.0f});
}

// Copies the numbers of one local position to another node. The two nodes coincide in the world
// just when their parents' transforms agree.
void F::SetLocalPosWithPos(const NodePtr& node, const NodePtr& pos) {
    if (Live(node) && Live(pos)) node->setLocalPosition(pos->localPosition());
}

// A dead node is ignored, but a dead model throws once the node is known to be alive. Scale is
// left alone; SetSameAttitude copies that too.
void F::SetPosAndRotate(const NodePtr& node, const NodePtr& posModel) {
    if (!Live(node)) return;
    Need(posModel, "SetPosAndRotate");
    node->setLocalPosition(posModel->localPosition());
    node->setLocalEulerAngles(posModel->localEulerAngles());
}

void F::SetSameAttitude(const NodePtr& target, const NodePtr& source) {
    if (!Live(target)) return;
    Need(source, "SetSameAttitude");
    target->setLocalPosition(source->localPosition());
    target->setLocalEulerAngles(source->localEulerAngles());
    target->setLocalScale(source->localScale());
}

// Position and rotation go through world space, so they match even under different parents. The
// scale is copied as a local value, so the visible size can still differ when the parents are
// scaled differently.
void F::CopyTransform(const NodePtr& src, const NodePtr& dst) {
    Need(src, "CopyTransform");
    Need(dst, "CopyTransform");
    dst->setPosition(src->position());
    dst->setRotation(src->rotation());
    dst->setLocalScale(src->localScale());
}

float F::Distance(const NodePtr& a, const NodePtr& b) {
    Need(a, "Distance");
    Need(b, "Distance");
    return glm::length(a->position() - b->position());
}

void F::SetLocalEuler(const NodePtr& node, float x, float y, float z) {
    if (Live(node)) node->setLocalEulerAngles({x, y, z});
}

void F::GetLocalEuler(const NodePtr& node, float& x, float& y, float& z) {
    x = y = z = 0.0f;
    if (!Live(node)) return;
    const Vector3 e = node->localEulerAngles();
    x = e.x, y = e.y, z = e.z;
}

void F::GetLocalEulerY(const NodePtr& node, float& y) { y = Live(node) ? node->localEulerAngles().y : 0.0f; }

void F::SetWorldEuler(const NodePtr& node, float x, float y, float z) {
    if (Live(node)) node->setEulerAngles({x, y, z});
}

void F::GetWorldEuler(const NodePtr& node, float& x, float& y, float& z) {
    x = y = z = 0.0f;
    if (!Live(node)) return;
    const Vector3 e = node->eulerAngles();
    x = e.x, y = e.y, z = e.z;
}

// Adds the angles component by component to the current local Euler angles; this is not the same
// as composing two rotations when more than one axis is involved.
void F::SetRotateOffset(const NodePtr& node, float x, float y, float z) {
    Need(node, "SetRotateOffset");
    node->setLocalEulerAngles(node->localEulerAngles() + Vector3(x, y, z));
}

void F::GetLocalScale(const NodePtr& node, float& x, float& y, float& z) {
    // The default is 1, not 0, so a script that multiplies by the result or writes it back does
    // not collapse anything to zero size.
    x = y = z = 1.0f;
    if (!Live(node)) return;
    const Vector3 s = node->localScale();
    x = s.x, y = s.y, z = s.z;
}

void F::SetLocalScale(const NodePtr& node, float x, float y, float z) {
    if (Live(node)) node->setLocalScale({x, y, z});
}

// As with SetPosAndRotate, a dead node is ignored while a dead target throws.
void F::LookAt(const NodePtr& node, const NodePtr& target) {
    if (!Live(node)) return;
    Need(target, "LookAt");
    node->LookAt(*target);
}

void F::LookAtForPos(const NodePtr& node, float x, float y, float z) {
    if (Live(node)) node->LookAt(Vector3(x, y, z));
}

// Moves the centre to the origin, turns, and moves back. A half turn of (2, 0, 0) about a vertical
// axis through (1, 0, 0) rotates the difference (1, 0, 0) to (-1, 0, 0) and returns (0, 0, 0).
Vector3 F::RotateRound(Vector3 position, Vector3 center, Vector3 axis, float angle) {
    return center + math::AngleAxis(angle, axis) * (position - center);
}

// Moves along the node's own z axis, so the direction follows its current rotation; a negative
// value moves it backwards.
void F::TranslateForward(const NodePtr& node, float spped) {
    if (Live(node)) node->Translate(Vector3(0, 0, spped), engine::Space::Self);
}

void F::Translate(const NodePtr& node, float x, float y, float z) {
    if (Live(node)) node->Translate({x, y, z}, engine::Space::Self);
}

bool F::IsActive(const NodePtr& node) { return Live(node) && node->activeSelf(); }

bool F::IsActiveInHierarchy(const NodePtr& node) { return Live(node) && node->activeInHierarchy(); }

// Unlike IsActiveInHierarchy, which answers false, this one throws for a dead node. Scripts
// address the two by their different spellings.
bool F::IsAciveInHierarchy(const NodePtr& node) {
    Need(node, "IsAciveInHierarchy");
    return node->activeInHierarchy();
}

void F::SetActive(const NodePtr& node, bool active) {
    if (Live(node)) SetActiveIfDiffers(node, active);
}

// Affects more than the given node: when it has a parent, the same sub-path is switched under all
// of that parent's children, the node included. Children lacking the sub-path are passed over,
// because SetActiveIfDiffers ignores null.
void F::SetRoleSubPartActive(const NodePtr& node, const std::string& goPath, bool active) {
    if (!Live(node) || goPath.empty()) return;
    // A scene root has no parent to list siblings from, so just its own sub-part is switched.
    if (!node->parent()) {
        SetActiveIfDiffers(node->Find(goPath), active);
        return;
    }
    // The same sub-part of every model sharing the parent.
    const std::vector<NodePtr> models = node->parent()->children();
    for (const auto& model : models) SetActiveIfDiffers(model->Find(goPath), active);
}

// With the default start of 1, level 1 means the direct children. For level 2, each child is
// entered with currentLevel 2 and the grandchildren are deactivated, while the children themselves
// stay as they were. A start above the target level changes nothing.
void F::HideChildrenAtLevel(const NodePtr& parent, int levelToHide, int currentLevel) {
    Need(parent, "HideChildrenAtLevel");
    const std::vector<NodePtr> children = parent->children();
    for (const auto& child : children) {
        if (currentLevel == levelToHide)
            child->SetActive(false);
        else if (currentLevel < levelToHide)
            HideChildrenAtLevel(child, levelToHide, currentLevel + 1);
    }
}

void F::DestoryAllChild(const NodePtr& parent) {
    Need(parent, "DestoryAllChild");
    const std::vector<NodePtr> children = parent->children();
    for (const auto& child : children) child->SetActive(false);
}

// A destroyed object counts as null here even while a script still holds a reference to it.
bool F::IsNull(const std::shared_ptr<engine::Object>& object) { return !engine::IsAlive(object); }

NodePtr F::CreateObj(const std::string& name, const NodePtr& parent) {
    auto node = engine::Node::Create(name);
    if (Live(parent)) node->SetParent(parent, true);
    return node;
}

// Position and rotation are written after the parenting, so they are read in the parent's space.
// Written before it, they would be world values and the local ones would come out different.
NodePtr F::CreateChild(const NodePtr& parent, const std::string& name, Vector3 pos, Vector3 rot) {
    Need(parent, "CreateChild");
    auto node = engine::Node::Create(name);
    node->SetParent(parent, true);
    node->setLocalPosition(pos);
    node->setLocalEulerAngles(rot);
    return node;
}

// The parent may be dead or null, in which case the copy is not reparented. The local values are
// written last, so they equal the template's whatever parent was chosen.
NodePtr F::CreateObjByTemplate(const NodePtr& templateNode, const NodePtr& parent) {
    Need(templateNode, "CreateObjByTemplate");
    auto node = reflect::ObjectCloner::CloneTree(*templateNode);
    if (Live(parent)) node->SetParent(parent, false);
    node->setLocalPosition(templateNode->localPosition());
    node->setLocalEulerAngles(templateNode->localEulerAngles());
    node->setLocalScale(templateNode->localScale());
    return node;
}

// Filters in order: coplanar, not parallel, overlapping boxes, then each segment's ends on
// opposite sides of the other's line. For (0,0,0)-(2,0,0) and (1,-1,0)-(1,1,0), cross2 is 16 and s
// is 8 / 16 = 0.5, which gives (1, 0, 0).
bool F::TryGetIntersectPoint(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3& point) {
    point = Vector3(0.0f);
    const Vector3 ab = b - a, cd = d - c, ac = c - a;
    // The triple product is zero when the four points lie in one plane; segments in different
    // planes cannot meet.
    if (std::abs(static_cast<double>(glm::dot(ab, glm::cross(a - c, cd)))) > 0.000001) return false;
    const Vector3 abxcd = glm::cross(ab, cd);
    const float cross2 = glm::dot(abxcd, abxcd);
    // A near-zero cross product means parallel, collinear or zero-length segments. Leaving here
    // also keeps cross2 from being a zero divisor below.
    if (cross2 <= 0.000001f) return false;
    // Cheap rejection: if the extents are apart on one axis, the segments cannot touch.
    for (int i = 0; i < 3; ++i)
        if (std::min(a[i], b[i]) > std::max(c[i], d[i]) || std::max(a[i], b[i]) < std::min(c[i], d[i]))
            return false;
    // One factor uses a - c and the other d - a, so a positive product means that C and D lie on
    // opposite sides of AB. The comparison is strict, so an end lying exactly on AB is no
    // crossing, and a NaN also fails it.
    if (!(glm::dot(glm::cross(ab, a - c), glm::cross(ab, d - a)) > 0.0f)) return false;
    // Here both factors start from C, so opposite sides show as a negative product, the reverse
    // sign of the test above.
    if (!(glm::dot(glm::cross(a - c, cd), glm::cross(b - c, cd)) < 0.0f)) return false;
    // s is the fraction of the way from A to B at which the crossing lies.
    const float s = glm::dot(glm::cross(ac, cd), abxcd) / cross2;
    point = a + s * ab;
    return true;
}

// --- lookups, placement and turning by model --------------------------------------------------

namespace {

// Returns the first match in visiting order. An inactive node hides its whole subtree from the
// search, and Stop ends the walk, so later nodes of the same name are not considered.
NodePtr FindActiveByName(const engine::Node& root, const std::string& name) {
    NodePtr found;
    root.VisitSubtree([&found, &name](const engine::Node& node) {
        if (!node.activeInHierarchy()) return engine::Node::Visit::Skip;
        if (node.name() != name) return engine::Node::Visit::Into;
        found = const_cast<engine::Node&>(node).shared();
        return engine::Node::Visit::Stop;
    });
    return found;
}

// Tries roots in scene order, then root order, and the first non-null answer wins. The callback
// returns null to let the search go on.
template <class Fn>
NodePtr FirstInLoadedScenes(Fn&& fn) {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        const engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        // Scenes that are not fully loaded are passed over, so their nodes cannot be found yet.
        if (!scene || !scene->isLoaded()) continue;
        for (const auto& root : scene->rootNodes())
            if (auto found = fn(root)) return found;
    }
    return nullptr;
}

F::XYZ ToXYZ(Vector3 v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

}  // namespace

// A name without a slash is searched at any depth, while a path is anchored at a root.
// "/World/Gate/Door" looks for a root "World" and then "Gate/Door" below it; "/World" finds the
// root itself.
NodePtr F::GetChildBySceneNode(const std::optional<std::string>& requested) {
    if (!requested || requested->empty()) return nullptr;
    const std::string& path = *requested;
    if (path.find('/') == std::string::npos)
        return FirstInLoadedScenes(
            [&](const NodePtr& root) { return FindActiveByName(*root, path); });
    // A path starts at a scene root; a leading "/" says so explicitly.
    const std::string relative = path.front() == '/' ? path.substr(1) : path;
    const size_t slash = relative.find('/');
    const std::string first = relative.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : relative.substr(slash + 1);
    return FirstInLoadedScenes([&](const NodePtr& root) -> NodePtr {
        // Returning null for a mismatch moves on to the next root, so several roots sharing a name
        // are each given a chance.
        if (root->name() != first || !root->activeInHierarchy()) return nullptr;
        if (rest.empty()) return root;
        auto found = root->Find(rest);
        // An inactive hit counts as a miss, which keeps the path form in line with the name form.
        return found && found->activeInHierarchy() ? found : nullptr;
    });
}

std::optional<std::vector<std::shared_ptr<eventsystem::CanvasGroup>>> F::GetChildersCanvasGroup(
    const NodePtr& parent) {
    if (!Live(parent)) return std::nullopt;
    std::vector<std::shared_ptr<eventsystem::CanvasGroup>> groups;
    for (const auto& child : parent->children())
        groups.push_back(child->GetComponent<eventsystem::CanvasGroup>());
    return groups;
}

std::optional<F::XYZ> F::LuaLocalPosition(const NodePtr& node) {
    if (!Live(node)) return std::nullopt;
    return ToXYZ(node->localPosition());
}

F::XYZ F::RelativePosition(const NodePtr& objA, const NodePtr& objB) {
    Need(objA, "RelativePosition");
    Need(objB, "RelativePosition");
    return ToXYZ(objA->InverseTransformPoint(objB->position()));
}

void F::SetPosModelInfo(const NodePtr& node, const NodePtr& posModel) {
    if (!Live(node)) return;
    Need(posModel, "SetPosModelInfo");
    // Must come before the local values: they are relative to the model's parent, and preserving
    // the world placement would overwrite them.
    node->SetParent(posModel->parentShared(), true);
    node->setLocalPosition(posModel->localPosition());
    node->setLocalEulerAngles(posModel->localEulerAngles());
    node->setLocalScale(posModel->localScale());
}

void F::SetPosAndRotateInfo(const NodePtr& node, const NodePtr& posModel) {
    if (!Live(node)) return;
    Need(posModel, "SetPosAndRotateInfo");
    node->SetParent(posModel->parentShared(), true);
    node->setLocalPosition(posModel->localPosition());
    node->setLocalEulerAngles(posModel->localEulerAngles());
}

// The z of the target's forward direction scales just the z offset. With z = 2 and a target facing
// along -z, the object moves by -2; facing along x, it does not move in z.
void F::SetForwardOffset(const NodePtr& obj, const NodePtr& target, float x, float y, float z) {
    Need(obj, "SetForwardOffset");
    Need(target, "SetForwardOffset");
    obj->setLocalPosition(obj->localPosition() + Vector3(x, y, z * target->forward().z));
}

// Keeps the camera's x and y. Both z values are local, so they are comparable when the two nodes'
// parents share a frame.
void F::CameraMoveLineZ(const NodePtr& camera, const NodePtr& target, float offsetZ) {
    if (!Live(camera) || !Live(target)) return;
    Vector3 p = camera->localPosition();
    p.z = target->localPosition().z + offsetZ;
    camera->setLocalPosition(p);
}

float F::GetSizeZ(const NodePtr& node) {
    if (!Live(node)) return 0.0f;
    auto filter = node->GetComponent<render::MeshFilter>();
    // A filter without a mesh is treated like a missing filter, since the bounds are read through
    // the mesh.
    if (!filter || !filter->sharedMesh)
        throw std::invalid_argument("TransformStaticFunctions.GetSizeZ: the node has no mesh");
    return filter->sharedMesh->bounds().size().y * node->localScale().z;
}

void F::SetWorldRotateOffset(const NodePtr& obj, float x, float y, float z) {
    Need(obj, "SetWorldRotateOffset");
    obj->setEulerAngles(obj->eulerAngles() + Vector3(x, y, z));
}

// The y part is fixed at 0, so the look direction stays level in the parent's space.
// SetInitLookRotation does the same with unscaled numbers.
void F::SetLookRotation(const NodePtr& obj, int x, int z) {
    Need(obj, "SetLookRotation");
    obj->setLocalRotation(
        math::LookRotation(Vector3(static_cast<float>(x) / 1000.0f, 0.0f,
                                   static_cast<float>(z) / 1000.0f)));
}

void F::SetInitLookRotation(const NodePtr& obj, int x, int z) {
    Need(obj, "SetInitLookRotation");
    obj->setLocalRotation(
        math::LookRotation(Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z))));
}

// The target is tested before its position is read; the overload it calls then tests the turning
// node.
void F::LookAtXZ(const NodePtr& cur, const NodePtr& target) {
    Need(target, "LookAtXZ");
    LookAtXZ(cur, target->position());
}

// Height is dropped before normalising: from (0, 5, 0) to (3, 9, 4) the flat vector is (3, 0, 4),
// its length 5 and the forward (0.6, 0, 0.8).
void F::LookAtXZ(const NodePtr& cur, Vector3 pos) {
    Need(cur, "LookAtXZ");
    const Vector3 from = cur->position();
    const Vector3 flat(pos.x - from.x, 0.0f, pos.z - from.z);
    const float distance = glm::length(flat);
    // Too close to tell a direction: the zero forward, which the engine takes as no rotation.
    cur->setForward(distance <= 0.00001f ? Vector3(0.0f) : flat / distance);
}

void F::Rotate(const NodePtr& node, float x, float y, float z) {
    if (Live(node)) node->Rotate(Vector3(x, y, z), engine::Space::Self);
}

// Scaling by the frame time makes the turn independent of frame rate when called once per frame:
// speed 90 over a 0.02 frame gives a step of 1.8. A space value other than 0 means the node's own
// axes.
void F::Rotate(const NodePtr& node, float x, float y, float z, float speed, int space) {
    if (!Live(node)) return;
    const float step = speed * engine::Time::deltaTime();
    node->Rotate(Vector3(x, y, z) * step, space == 0 ? engine::Space::World : engine::Space::Self);
}

// x, y and z are the pivot point, not an axis. Just the angle is derived here; the turn and the
// dead-node result come from RotateAroundAngle.
float F::RotateAroundSpeed(const NodePtr& node, float x, float y, float z, float speed) {
    return RotateAroundAngle(node, x, y, z, speed * engine::Time::deltaTime());
}

float F::RotateAroundAngle(const NodePtr& node, float x, float y, float z, float angle) {
    if (!Live(node)) return 0.0f;
    node->RotateAround(Vector3(x, y, z), Vector3(1, 0, 0), angle);
    // Read after the turn, so the caller receives the new depth without a second call.
    return node->position().z;
}

// --- components -----------------------------------------------------------------------------

void F::PlayAnimation(const NodePtr& node, const std::string& name) {
    if (!Live(node)) return;
    auto animation = node->GetComponent<engine::Animation>();
    if (!animation)
        throw std::invalid_argument("TransformStaticFunctions.PlayAnimation: no animation component");
    animation->Play(name);
}

void F::SetAnimatorEnabled(const NodePtr& node, bool enable) {
    if (!Live(node)) return;
    auto animator = node->GetComponent<engine::Animator>();
    if (!animator)
        throw std::invalid_argument("TransformStaticFunctions.SetAnimatorEnabled: no animator");
    animator->setEnabled(enable);
}

namespace {

// Expects a live node, because it dereferences it untested; the callers here check Live first.
std::shared_ptr<physics::BoxCollider> NeedBox(const NodePtr& node, const char* operation) {
    auto box = node->GetComponent<physics::BoxCollider>();
    if (!box)
        throw std::invalid_argument(std::string("TransformStaticFunctions.") + operation +
                                    ": no box collider");
    return box;
}

}  // namespace

// Switches the collider component itself, so it affects collision and not how the node is drawn.
void F::SetColliderVisible(const NodePtr& node, bool show) {
    if (Live(node)) NeedBox(node, "SetColliderVisible")->setEnabled(show);
}

// A missing collider gives null here, while the setters around it throw; scripts can use it to
// probe first.
std::shared_ptr<physics::BoxCollider> F::GetBoxCollider(const NodePtr& node) {
    return Live(node) ? node->GetComponent<physics::BoxCollider>() : nullptr;
}

void F::SetBoxColliderSize(const NodePtr& node, float x, float y, float z) {
    if (Live(node)) NeedBox(node, "SetBoxColliderSize")->size = Vector3(x, y, z);
}

void F::SetBoxColliderCenter(const NodePtr& node, float x, float y, float z) {
    if (Live(node)) NeedBox(node, "SetBoxColliderCenter")->center = Vector3(x, y, z);
}

std::shared_ptr<engine::Camera> F::GetCameraComponent(const NodePtr& obj) {
    Need(obj, "GetCameraComponent");
    return obj->GetComponent<engine::Camera>();
}

std::shared_ptr<DungeonInteractableObject> F::GetDungeonInteractableObject(const NodePtr& node) {
    // A destroyed node takes this path too, with the same message. A live node without the
    // component returns null and logs nothing.
    if (!Live(node)) {
        Log::LogError("DungeonInteractableObject", "sceneNode is Null");
        return nullptr;
    }
    return node->GetComponent<DungeonInteractableObject>();
}

void F::DestroyComponent(const std::shared_ptr<engine::Component>& cmp) {
    if (engine::IsAlive(cmp)) engine::Object::Destroy(cmp);
}

void F::SetSceneNodeLayerValue(const NodePtr& obj, int layer) {
    Need(obj, "SetSceneNodeLayerValue");
    obj->setLayer(layer);
}

// --- screen ---------------------------------------------------------------------------------

void F::ScreenToWorldPoint(float& x, float& y, float& z) {
    x = y = z = 0.0f;
    auto camera = stalwyn::CameraStaticFunction::GetMainCamera();
    if (!engine::IsAlive(camera)) return;
    // Halved as integers, so an odd width of 1081 gives 540.
    const Vector3 centre(static_cast<float>(engine::Screen::width() / 2),
                         static_cast<float>(engine::Screen::height() / 2), 0.0f);
    const Vector3 world = camera->ScreenToWorldPoint(centre);
    x = world.x;
    y = world.y;
    z = world.z;
}

Vector2 F::ScreenPointToWidgetPos(Vector2 screenPos) {
    auto root = ui::GRoot::inst();
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    // Without a UI root, or with a zero-sized screen, the input comes back unscaled; this also
    // keeps the divisions below from dividing by zero.
    if (!root || screenWidth <= 0.0f || screenHeight <= 0.0f) return screenPos;
    // Scales each axis and then flips y. On a 1920 x 1080 screen with a 960 x 540 root, (480, 270)
    // becomes x = 240 and y = 540 - 135 = 405.
    return Vector2(screenPos.x * root->width() / screenWidth,
                   root->height() - screenPos.y * root->height() / screenHeight);
}

}  // namespace stalwyn
