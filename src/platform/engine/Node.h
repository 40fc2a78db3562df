#pragma once
// A scene node: name, tag, layer, active flag, parent and ordered children, its transform and its
// components. Nodes are created into the active scene (or under a parent) and owned by the scene
// or parent that holds them.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentStorage.h"
#include "platform/math/MathTypes.h"
#include "platform/engine/Object.h"

namespace stalwyn::engine {

class Scene;

enum class Space { World = 0, Self = 1 };

class Node final : public Object {
public:
    using Ptr = std::shared_ptr<Node>;

    /// Creates a node at the root of the active scene, or as the last child of `parent`.
    static Ptr Create(std::string name = "New Node", const Ptr& parent = nullptr);
    ~Node() override;

    Ptr shared() { return std::static_pointer_cast<Node>(shared_from_this()); }

    // --- hierarchy -----------------------------------------------------------------------------
    Node* parent() const { return parent_; }
    Ptr parentShared() const { return parent_ ? parent_->shared() : nullptr; }
    /// Re-parents the node (nullptr: root of its scene). With worldPositionStays the world pose is
    /// kept, otherwise the local one. Refuses cycles.
    void SetParent(const Ptr& newParent, bool worldPositionStays = true);
    const std::vector<Ptr>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// The child at `index`, or nullptr when out of range.
    Ptr GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    /// Direct child by name, or by "a/b/c" path of children; nullptr when missing.
    Ptr Find(std::string_view path) const;
    Node* root();
    /// True when this node is `other` or below it.
    bool IsChildOf(const Node& other) const;
    Scene* scene() const { return scene_; }
    /// "Root/Child/Leaf" from the scene root down to this node.
    std::string GetPath() const;

    // --- tag, layer, activity ------------------------------------------------------------------
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    /// Marked for static batching: the node no longer moves.
    bool isStatic() const { return static_; }
    void setStatic(bool s) { static_ = s; }

    // --- transform -----------------------------------------------------------------------------
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q) { localRotation_ = glm::normalize(q); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void setLocalEulerAngles(Vector3 e) { localRotation_ = math::Euler(e); }

    Vector3 position() const;
    void setPosition(Vector3 world);
    Quaternion rotation() const;
    void setRotation(Quaternion world);
    Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
    void setEulerAngles(Vector3 e) { setRotation(math::Euler(e)); }
    /// World scale as far as a scale can express it (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    void setForward(Vector3 f) { setRotation(math::LookRotation(f)); }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    /// Rotation only.
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return glm::inverse(rotation()) * d; }
    /// Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3(0, 1, 0));
    void LookAt(const Node& target, Vector3 worldUp = Vector3(0, 1, 0)) { LookAt(target.position(), worldUp); }

    // --- components ----------------------------------------------------------------------------
    template <class T, class... Args>
    std::shared_ptr<T> AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        // From its type's slab, beside the other components of that type.
        auto component = std::allocate_shared<T>(ComponentAllocator<T>(ComponentSlabFor(typeid(T))),
                                                 std::forward<Args>(args)...);
        Attach(component);
        return component;
    }
    /// Attaches a component made elsewhere (content loading, factories). Returns it.
    std::shared_ptr<Component> AddComponent(std::shared_ptr<Component> component);

    template <class T>
    std::shared_ptr<T> GetComponent() const {
        for (const auto& c : components_)
            if (auto t = std::dynamic_pointer_cast<T>(c); t && t->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponents() const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& c : components_)
            if (auto t = std::dynamic_pointer_cast<T>(c); t && t->IsAlive()) out.push_back(t);
        return out;
    }
    /// This node first, then descendants depth-first; inactive nodes only on request.
    template <class T>
    std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const {
        std::shared_ptr<T> found;
        VisitSubtree([&found, includeInactive](const Node& node) {
            if (!includeInactive && !node.activeInHierarchy_) return Visit::Skip;
            found = node.GetComponent<T>();
            return found ? Visit::Stop : Visit::Into;
        });
        return found;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<std::shared_ptr<T>> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// This node, then its ancestors.
    template <class T>
    std::shared_ptr<T> GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // --- walks ---------------------------------------------------------------------------------
    enum class Visit { Into, Skip, Stop };
    /// Calls `visit(node)` on this node and its descendants depth-first, each node before its
    /// children and children in order, with a list of its own instead of recursion (trees may be
    /// as deep as scripts make them). Skip leaves the node's subtree out, Stop ends the walk.
    /// `visit` must not change the tree.
    template <class F>
    void VisitSubtree(F&& visit) const {
        std::vector<const Node*> pending{this};
        while (!pending.empty()) {
            const Node* node = pending.back();
            pending.pop_back();
            const Visit next = visit(*node);
            if (next == Visit::Stop) return;
            if (next == Visit::Skip) continue;
            for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) pending.push_back(it->get());
        }
    }

private:
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;

    explicit Node(std::string name);
    struct PrivateTag {};

public:
    Node(PrivateTag, std::string name) : Node(std::move(name)) {}

private:
    template <class T>
    void CollectInChildren(std::vector<std::shared_ptr<T>>& out, bool includeInactive) const {
        VisitSubtree([&out, includeInactive](const Node& node) {
            if (!includeInactive && !node.activeInHierarchy_) return Visit::Skip;
            for (const auto& c : node.components_)
                if (auto t = std::dynamic_pointer_cast<T>(c); t && t->IsAlive()) out.push_back(t);
            return Visit::Into;
        });
    }

    void Attach(const std::shared_ptr<Component>& component);
    void DetachComponent(Component* component);
    void OnObjectDestroyed() override;
    /// Re-evaluates activeInHierarchy below this node and runs the enable/disable transitions.
    void RefreshActive();
    /// RefreshActive's work on this node alone.
    void RefreshOwnActive();
    /// The part of destruction that follows the subtree's: own components, then the owner.
    void DestroyOwnPart();
    void SetSceneRecursive(Scene* scene);
    void RemoveFromOwner();

    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<Ptr> children_;
    std::vector<std::shared_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool static_ = false;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_ = math::Identity();
    Vector3 localScale_{1.0f};
};

}  // namespace stalwyn::engine
