#pragma once
// Base of every engine object: scene nodes, components, materials, textures, assets.
//
// Objects are owned through std::shared_ptr. Destroying an object never frees memory that a
// holder still references: Lua userdata, pools and caches keep their pointer and simply see
// IsAlive() turn false. That is the "null or destroyed" test every script-facing rule uses.
#include <cstdint>
#include <memory>
#include <string>

namespace stalwyn::engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// Unique per process, never reused; never 0.
    int32_t GetInstanceID() const { return instanceId_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    /// False once the object was destroyed (immediately, or at the end of the frame of a Destroy).
    bool IsAlive() const { return !destroyed_; }
    /// True from Destroy() until the end-of-frame pass has destroyed the object.
    bool IsDestroyPending() const { return destroyPending_; }

    /// Destroys the object at the end of the current frame (or after `delaySeconds` of scaled time).
    static void Destroy(const std::shared_ptr<Object>& object, float delaySeconds = 0.0f);
    /// Destroys the object now.
    static void DestroyImmediate(const std::shared_ptr<Object>& object);

protected:
    explicit Object(std::string name = {});

    /// Called once when the object is destroyed, while it still reads as alive; nodes and
    /// components run their destroy callbacks and detach themselves here.
    virtual void OnObjectDestroyed() {}

private:
    friend class Engine;
    friend class Node;
    friend class Component;
    void DestroyNow();
    /// DestroyNow in two halves, for a caller that runs the callbacks of many objects itself (a
    /// node destroys its subtree without recursing): false when the object is already destroyed
    /// or being destroyed.
    bool BeginDestroy();
    void EndDestroy();

    int32_t instanceId_;
    std::string name_;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    bool destroying_ = false;
};

/// The alive test for any pointer-like holder of an engine object.
inline bool IsAlive(const Object* object) { return object != nullptr && object->IsAlive(); }
template <class T>
bool IsAlive(const std::shared_ptr<T>& object) {
    return object != nullptr && object->IsAlive();
}
template <class T>
bool IsAlive(const std::weak_ptr<T>& object) {
    auto locked = object.lock();
    return locked != nullptr && locked->IsAlive();
}

}  // namespace stalwyn::engine
