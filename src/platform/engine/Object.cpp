#include "platform/engine/Object.h"

#include <atomic>

#include "platform/engine/Engine.h"

namespace stalwyn::engine {

namespace {
std::atomic<int32_t> g_nextInstanceId{1};
}

Object::Object(std::string name) : instanceId_(g_nextInstanceId++), name_(std::move(name)) {}

void Object::Destroy(const std::shared_ptr<Object>& object, float delaySeconds) {
    if (!engine::IsAlive(object) || object->destroying_) return;
    object->destroyPending_ = true;
    Engine::Get().ScheduleDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(const std::shared_ptr<Object>& object) {
    if (!engine::IsAlive(object)) return;
    // Hold the object until this call returns: detaching may drop the last other owner.
    auto keep = object;
    keep->DestroyNow();
}

void Object::DestroyNow() {
    if (!BeginDestroy()) return;
    // Callbacks run while the object still reads as alive, so OnDestroy can use its node.
    OnObjectDestroyed();
    EndDestroy();
}

bool Object::BeginDestroy() {
    if (destroyed_ || destroying_) return false;
    destroying_ = true;
    return true;
}

void Object::EndDestroy() {
    destroying_ = false;
    destroyPending_ = false;
    destroyed_ = true;
}

}  // namespace stalwyn::engine
