/*
 * Implements the scene tree: links between nodes, activity, transforms and the components a node
 * carries. A node is owned by its parent's child list or, without a parent, by its scene's root
 * list, while the links to parent and scene are raw pointers that must change together with those
 * lists. World transforms are computed from the local values along the parent line on each call,
 * whereas activity in the hierarchy is cached and pushed down by RefreshActive. Walks over whole
 * subtrees use explicit lists, and they copy child and component lists before running callbacks
 * that may change them.
 */
#include "platform/engine/Node.h"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace stalwyn::engine {

Node::Node(std::string name) : Object(std::move(name)) {}

namespace {

// The nodes from the root down to a node, for the transform products: they multiply from the
// root down in the order the recursive forms did (the same rounding), without recursing. Short
// paths stay in place.
class RootPath {
public:
    // Collects from the node upwards, so slot 0 holds the node itself and the last slot the root;
    // FromRoot turns the order round.
    explicit RootPath(const Node* node) {
        for (const Node* n = node; n != nullptr; n = n->parent()) {
            if (size_ < kInPlace)
                inPlace_[size_] = n;
            else
                more_.push_back(n);
            ++size_;
        }
    }
    size_t size() const { return size_; }
    /// 0 is the root, size() - 1 the node.
    const Node& FromRoot(size_t i) const {
        // With three nodes, FromRoot(0) reads slot 2, the root, and FromRoot(2) slot 0, the node.
        // On a path of 30, FromRoot(0) wants slot 29, which lies at index 5 of the overflow
        // vector.
        const size_t up = size_ - 1 - i;
        return *(up < kInPlace ? inPlace_[up] : more_[up - kInPlace]);
    }

private:
    static constexpr size_t kInPlace = 24;
    std::array<const Node*, kInPlace> inPlace_{};
    std::vector<const Node*> more_;
    size_t size_ = 0;
};

Matrix4x4 LocalMatrix(const Node& node) {
    // Applied to a point, this scales first, then rotates, then translates.
    return glm::translate(Matrix4x4(1.0f), node.localPosition()) * glm::mat4_cast(node.localRotation()) *
           glm::scale(Matrix4x4(1.0f), node.localScale());
}

}  // namespace

// A subtree goes without recursion: the nodes this one alone owns hand their children over
// before they go, so a chain as deep as a script makes it never deepens the stack.
Node::~Node() {
    std::vector<Ptr> releasing = std::move(children_);
    while (!releasing.empty()) {
        Ptr child = std::move(releasing.back());
        releasing.pop_back();
        // A count of one means this list holds the last reference, so the child dies at the end of
        // this pass; emptied first, its own destructor finds nothing to walk. A child that is also
        // held elsewhere keeps its subtree.
        if (child.use_count() == 1) {
            for (auto& grandchild : child->children_) releasing.push_back(std::move(grandchild));
            child->children_.clear();
        }
    }
}

Node::Ptr Node::Create(std::string name, const Ptr& parent) {
    auto node = std::make_shared<Node>(PrivateTag{}, std::move(name));
    // A null or destroyed parent makes the node a root of the active scene instead of failing.
    if (engine::IsAlive(parent)) {
        node->parent_ = parent.get();
        node->scene_ = parent->scene_;
        node->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(node);
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        node->scene_ = scene;
        scene->roots_.push_back(node);
    }
    return node;
}

// --- hierarchy -----------------------------------------------------------------------------------

Node::Ptr Node::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

void Node::RemoveFromOwner() {
    // The owning list is chosen by parent_ and scene_, so callers must run this before they change
    // either one.
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const Ptr& p) { return p.get() == this; });
    if (it != siblings.end()) siblings.erase(it);
}

void Node::SetSceneRecursive(Scene* scene) {
    // Each node stores its own scene pointer, so a move between scenes has to rewrite the whole
    // subtree. The visitor hands out const nodes, hence the cast.
    VisitSubtree([scene](const Node& node) {
        const_cast<Node&>(node).scene_ = scene;
        return Visit::Into;
    });
}

void Node::SetParent(const Ptr& newParent, bool worldPositionStays) {
    if (!IsAlive()) return;
    if (newParent.get() == parent_) return;
    // No cycles; a node without children cannot be above the new parent, which spares the walk
    // up a deep parent's line.
    if (newParent && (!newParent->IsAlive() || newParent.get() == this ||
                      (!children_.empty() && newParent->IsChildOf(*this))))
        return;

    // The world pose is worked out through the current parent line, so it has to be read before
    // the links change.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    // The owner's list may hold the last reference; this one keeps the node alive between leaving
    // the old list and joining the new one.
    auto self = shared();
    RemoveFromOwner();
    if (newParent) {
        parent_ = newParent.get();
        newParent->children_.push_back(self);
        if (newParent->scene_ != scene_) SetSceneRecursive(newParent->scene_);
    } else {
        // Without a new parent the node becomes a root of the scene it is already in.
        parent_ = nullptr;
        scene_->roots_.push_back(self);
    }
    // The setters convert through the new parent, so they must follow the relinking. Without this
    // branch the local values stay and the node takes up a new place in the world.
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.0f);
        // Scale is kept per axis: a world scale of 6 under a parent scale of 2 gives a local 3. A
        // parent axis of 0 gives 0 instead of a division by zero.
        localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                              parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f);
    }
    // Comes last, so callbacks set off by a change of activity see the final parent and pose.
    RefreshActive();
}

int Node::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const Ptr& p) { return p.get() == this; });
    if (it == siblings.end()) return;
    Ptr self = *it;
    siblings.erase(it);
    // Clamped after the removal, so the index counts positions among the other siblings. In A, B,
    // C, D, moving A to 2 leaves B, C, D and gives B, C, A, D; an index of 99 becomes 3, the end.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

// Resolves one name per level among direct children, taking the first live match. It doesn't go
// back: if two children are called "a" and only the second has a "b", "a/b" returns null. An empty
// path also returns null, and a trailing slash is ignored.
Node::Ptr Node::Find(std::string_view path) const {
    const Node* current = this;
    Ptr found;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        found = nullptr;
        for (const auto& child : current->children_) {
            if (child->IsAlive() && child->name() == part) {
                found = child;
                break;
            }
        }
        if (!found) return nullptr;
        current = found.get();
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return found;
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

bool Node::IsChildOf(const Node& other) const {
    // The walk starts at the node itself, so a node counts as its own child.
    for (const Node* n = this; n; n = n->parent_)
        if (n == &other) return true;
    return false;
}

std::string Node::GetPath() const {
    const RootPath nodes(this);
    // Starts with one character per node for the separators, one more than needed: "a" and "bc"
    // reserve 5 for the 4 characters of "a/bc".
    size_t length = nodes.size();
    for (size_t i = 0; i < nodes.size(); ++i) length += nodes.FromRoot(i).name().size();
    std::string path;
    path.reserve(length);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (i != 0) path += '/';
        path += nodes.FromRoot(i).name();
    }
    return path;
}

// --- activity ------------------------------------------------------------------------------------

void Node::SetActive(bool active) {
    // The node's own flag can change while the effective state doesn't, for example under an
    // inactive parent; RefreshActive sorts that out.
    if (activeSelf_ == active || !IsAlive()) return;
    activeSelf_ = active;
    RefreshActive();
}

// Each node, then its children in order (children may still differ after a re-parent even where
// the node does not change), with a list of its own instead of recursion. The children are the
// ones a node has once its own callbacks ran: they may add or remove components and children.
void Node::RefreshActive() {
    struct Pending {
        Ptr node;
        std::vector<Ptr> children;
        size_t next = 0;
    };
    std::vector<Pending> pending;
    RefreshOwnActive();
    pending.push_back({shared(), children_});
    while (!pending.empty()) {
        Pending& top = pending.back();
        if (top.next == top.children.size()) {
            pending.pop_back();
            continue;
        }
        // Takes its own reference to the child before callbacks run and before the push below,
        // which may reallocate the list and leave `top` dangling.
        Ptr child = top.children[top.next++];
        child->RefreshOwnActive();
        std::vector<Ptr> grandchildren = child->children_;
        pending.push_back({std::move(child), std::move(grandchildren)});
    }
}

void Node::RefreshOwnActive() {
    // Reads the parent's cached state instead of walking up, so a parent must be refreshed before
    // its children.
    const bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_) && IsAlive();
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // A callback may drop the last outside reference to this node; this one keeps it alive until
    // the loop ends.
    auto keep = shared();
    // A snapshot: callbacks may add or remove components.
    for (auto& c : std::vector<std::shared_ptr<Component>>(components_)) c->RefreshEnabledState();
}

// --- transform -----------------------------------------------------------------------------------

Matrix4x4 Node::localToWorldMatrix() const {
    if (parent_ == nullptr) return LocalMatrix(*this);
    const RootPath nodes(this);
    Matrix4x4 world = LocalMatrix(nodes.FromRoot(0));
    // Each ancestor's matrix stands to the left of its descendants', so a point passes through the
    // node's own transform first and the root's last.
    for (size_t i = 1; i < nodes.size(); ++i) world = world * LocalMatrix(nodes.FromRoot(i));
    return world;
}

Vector3 Node::position() const {
    // The local position is expressed in the parent's space, so the parent's matrix is the one to
    // apply, not the node's own.
    return parent_ ? Vector3(parent_->localToWorldMatrix() * Vector4(localPosition_, 1.0f)) : localPosition_;
}

void Node::setPosition(Vector3 world) {
    localPosition_ = parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(world, 1.0f)) : world;
}

Quaternion Node::rotation() const {
    if (parent_ == nullptr) return localRotation_;
    const RootPath nodes(this);
    Quaternion world = nodes.FromRoot(0).localRotation_;
    for (size_t i = 1; i < nodes.size(); ++i) world = world * nodes.FromRoot(i).localRotation_;
    return world;
}

void Node::setRotation(Quaternion world) {
    world = glm::normalize(world);
    // World rotation is parent times local, so the local one is the parent's inverse times world.
    // Normalising again keeps rounding from building up in the stored value.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

Vector3 Node::lossyScale() const {
    if (parent_ == nullptr) return localScale_;
    const RootPath nodes(this);
    // A per-axis product that leaves rotation out: scales of 2 and 3 on x give 6 even if a node
    // between them is turned. SetParent divides by the same measure.
    Vector3 world = nodes.FromRoot(0).localScale_;
    for (size_t i = 1; i < nodes.size(); ++i) world = world * nodes.FromRoot(i).localScale_;
    return world;
}

// Points carry w = 1 and pick up the translation; the vector forms below use w = 0, which drops it
// but keeps rotation and scale.
Vector3 Node::TransformPoint(Vector3 p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Node::InverseTransformPoint(Vector3 p) const { return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f)); }
Vector3 Node::TransformVector(Vector3 v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }
Vector3 Node::InverseTransformVector(Vector3 v) const { return Vector3(worldToLocalMatrix() * Vector4(v, 0.0f)); }

void Node::Translate(Vector3 delta, Space relativeTo) {
    setPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Node::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion q = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the node's own axes; on the left, applied to the world
    // rotation, it turns about the world's axes.
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Node::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    const Quaternion q = math::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Node::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion q = math::AngleAxis(degrees, axis);
    // Swings the offset from the pivot, then turns the node by the same amount. At (1, 0, 0), half
    // a turn about y through the origin leads to (-1, 0, 0), up to rounding.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Node::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 dir = worldTarget - position();
    // A target this close gives no usable direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(math::LookRotation(dir, worldUp));
}

// --- components ----------------------------------------------------------------------------------

std::shared_ptr<Component> Node::AddComponent(std::shared_ptr<Component> component) {
    if (!component) return nullptr;
    Attach(component);
    return component;
}

void Node::Attach(const std::shared_ptr<Component>& component) {
    // A component belongs to one node at a time: one that already has a node is left where it is,
    // and a destroyed node takes none.
    if (!IsAlive() || component->node_ != nullptr) return;
    // Both links are set before the state refresh, so callbacks it runs already find the component
    // in place.
    component->node_ = this;
    components_.push_back(component);
    component->RefreshEnabledState();
}

void Node::DetachComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const std::shared_ptr<Component>& c) { return c.get() == component; });
    if (it == components_.end()) return;
    // The caller holds its own reference while it finishes destroying the component.
    component->node_ = nullptr;
    components_.erase(it);
}

// Children first, so a parent's OnDestroy sees its subtree already gone, then own components;
// the subtree is walked with a list of its own instead of recursion. Each node's children are
// the ones it has when its destruction begins (callbacks may add or remove some).
void Node::OnObjectDestroyed() {
    struct Pending {
        Ptr node;
        std::vector<Ptr> children;
        size_t next = 0;
    };
    std::vector<Pending> pending;
    pending.push_back({shared(), children_});
    while (!pending.empty()) {
        Pending& top = pending.back();
        // Children are finished before their parent: for A with children B and C, and D under B,
        // the order is D, B, C, A.
        if (top.next < top.children.size()) {
            Ptr child = top.children[top.next++];
            // False means the child is not to be destroyed here, so its subtree is skipped as
            // well.
            if (!child->BeginDestroy()) continue;
            std::vector<Ptr> grandchildren = child->children_;
            pending.push_back({std::move(child), std::move(grandchildren)});
            continue;
        }
        // Moved out before the pop, so the node outlives its list entry and its removal from the
        // owner's list in DestroyOwnPart.
        const Ptr node = std::move(top.node);
        pending.pop_back();
        node->DestroyOwnPart();
        if (node.get() != this) node->EndDestroy();  // DestroyNow ends this node's own
    }
}

void Node::DestroyOwnPart() {
    // Works on a copy because destroying a component can take it out of components_.
    for (auto& c : std::vector<std::shared_ptr<Component>>(components_)) c->DestroyNow();
    activeInHierarchy_ = false;
    // parent_ is cleared only after this, since RemoveFromOwner uses it to pick the list to leave.
    if (scene_ != nullptr) RemoveFromOwner();
    parent_ = nullptr;
}

}  // namespace stalwyn::engine
