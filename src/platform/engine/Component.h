#pragma once
// Base of everything attached to a scene node. The engine calls the lifecycle hooks in this
// order: Awake (when the node first becomes active), OnEnable, Start (before the first Update),
// FixedUpdate / Update / LateUpdate each frame while enabled, OnDisable, OnDestroy.
#include <memory>

#include "platform/engine/Object.h"

namespace stalwyn::engine {

class Node;
class Routine;
struct RoutineHandle;

class Component : public Object {
public:
    ~Component() override;

    /// The node this component sits on; nullptr once detached by destruction.
    Node* node() const { return node_; }
    std::shared_ptr<Node> nodeShared() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, on a node active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    /// Starts a routine hosted on this component: it runs at once up to its first wait and ends
    /// when it returns, when this component is destroyed, or when its node is deactivated.
    /// Returns an invalid handle (and logs) when the node is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

protected:
    explicit Component(std::string name = {}) : Object(std::move(name)) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Runs the disable and destroy hooks and detaches; a subclass that overrides it to let go
    /// of what it made calls this first.
    void OnObjectDestroyed() override;

private:
    friend class Node;
    friend class Engine;

    /// Brings the enabled state in line with enabled_ and the node's activity.
    void RefreshEnabledState();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledState_ = false;  // between OnEnable and OnDisable
    int32_t activeIndex_ = -1;   // slot in the engine's list of enabled components
};

}  // namespace stalwyn::engine
