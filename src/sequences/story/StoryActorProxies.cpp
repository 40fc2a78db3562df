/*
 * Passes calls made on a proxy to the actor it holds weakly, and copies the proxy's pose to that
 * actor in every late update. Because of that copy, a lasting move has to be made on the proxy's
 * own node; a pose given through the setters holds until the next LateUpdate.
 */
#include "sequences/story/StoryActorProxies.h"

#include "platform/anim/Animator.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

Vector3 SceneActorProxy::Position() const {
    if (const auto target = targetObject.lock()) return target->position();
    return node()->position();
}

// Unlike Position, this has no fallback to the proxy's node.
void SceneActorProxy::SetPosition(Vector3 position) {
    if (const auto target = targetObject.lock()) target->setPosition(position);
}

Quaternion SceneActorProxy::Rotation() const {
    if (const auto target = targetObject.lock()) return target->rotation();
    return node()->rotation();
}

void SceneActorProxy::SetRotation(Quaternion rotation) {
    if (const auto target = targetObject.lock()) target->setRotation(rotation);
}

void SceneActorProxy::SetActive(bool active) {
    if (const auto target = targetObject.lock()) target->SetActive(active);
}

void SceneActorProxy::PlayAnimation(const std::string& stateName) {
    const auto target = targetObject.lock();
    if (!target) return;
    if (const auto animator = target->GetComponent<engine::Animator>()) animator->Play(stateName);
}

void SceneActorProxy::LateUpdate() {
    const auto target = targetObject.lock();
    if (!target) return;
    // Only position and rotation follow the proxy; scale and the active flag are not copied.
    target->setPosition(node()->position());
    target->setRotation(node()->rotation());
}

void RegisterStoryActorProxyTypes() {
    reflect::Class<SceneActorProxy>("SceneActorProxy")
        .Base<engine::Component>()
        .Field("targetObject", &SceneActorProxy::targetObject);
    // The two marker types have no fields to register.
    reflect::Class<WeaponActorProxy>("WeaponActorProxy").Base<engine::Component>();
    reflect::Class<ActorNodeSelector>("ActorNodeSelector").Base<engine::Component>();
}

}  // namespace stalwyn
