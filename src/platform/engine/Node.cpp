#include "platform/engine/Node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace stalwyn::engine {

Node::Node(std::string name) : Object(std::move(name)) {}

Node::~Node() = default;

Node::Ptr Node::Create(std::string name, const Ptr& parent) {
    auto node = std::make_shared<Node>(PrivateTag{}, std::move(name));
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
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const Ptr& p) { return p.get() == this; });
    if (it != siblings.end()) siblings.erase(it);
}

void Node::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void Node::SetParent(const Ptr& newParent, bool worldPositionStays) {
    if (!IsAlive()) return;
    if (newParent.get() == parent_) return;
    if (newParent && (!newParent->IsAlive() || newParent->IsChildOf(*this))) return;  // no cycles

    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    auto self = shared();
    RemoveFromOwner();
    if (newParent) {
        parent_ = newParent.get();
        newParent->children_.push_back(self);
        if (newParent->scene_ != scene_) SetSceneRecursive(newParent->scene_);
    } else {
        parent_ = nullptr;
        scene_->roots_.push_back(self);
    }
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.0f);
        localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                              parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f);
    }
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
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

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
    for (const Node* n = this; n; n = n->parent_)
        if (n == &other) return true;
    return false;
}

std::string Node::GetPath() const {
    std::string path = name();
    for (const Node* n = parent_; n; n = n->parent_) path = n->name() + "/" + path;
    return path;
}

// --- activity ------------------------------------------------------------------------------------

void Node::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    activeSelf_ = active;
    RefreshActive();
}

void Node::RefreshActive() {
    const bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_) && IsAlive();
    if (now == activeInHierarchy_) {
        // Children may still differ after a re-parent.
        for (auto& child : std::vector<Ptr>(children_)) child->RefreshActive();
        return;
    }
    activeInHierarchy_ = now;
    auto keep = shared();
    // Snapshots: callbacks may add or remove components and children.
    for (auto& c : std::vector<std::shared_ptr<Component>>(components_)) c->RefreshEnabledState();
    for (auto& child : std::vector<Ptr>(children_)) child->RefreshActive();
}

// --- transform -----------------------------------------------------------------------------------

Matrix4x4 Node::localToWorldMatrix() const {
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Node::position() const {
    return parent_ ? Vector3(parent_->localToWorldMatrix() * Vector4(localPosition_, 1.0f)) : localPosition_;
}

void Node::setPosition(Vector3 world) {
    localPosition_ = parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(world, 1.0f)) : world;
}

Quaternion Node::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Node::setRotation(Quaternion world) {
    world = glm::normalize(world);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

Vector3 Node::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Node::TransformPoint(Vector3 p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Node::InverseTransformPoint(Vector3 p) const { return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f)); }
Vector3 Node::TransformVector(Vector3 v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }
Vector3 Node::InverseTransformVector(Vector3 v) const { return Vector3(worldToLocalMatrix() * Vector4(v, 0.0f)); }

void Node::Translate(Vector3 delta, Space relativeTo) {
    setPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Node::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion q = math::Euler(eulerDegrees);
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
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Node::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 dir = worldTarget - position();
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
    if (!IsAlive() || component->node_ != nullptr) return;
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

void Node::OnObjectDestroyed() {
    auto keep = shared();
    // Children first, so a parent's OnDestroy sees its subtree already gone, then own components.
    for (auto& child : std::vector<Ptr>(children_)) child->DestroyNow();
    for (auto& c : std::vector<std::shared_ptr<Component>>(components_)) c->DestroyNow();
    activeInHierarchy_ = false;
    if (scene_ != nullptr) RemoveFromOwner();
    parent_ = nullptr;
}

}  // namespace stalwyn::engine
