/*
 * Makes effect nodes from templates and offers small helpers on nodes for particles, colliders and
 * end actions. The synchronous and asynchronous loads pass their result through
 * WithAutoDestruction, and setParticleEndAction later relies on the component added there. The
 * helpers treat bad nodes in two ways: the particle operations throw, while the collider and
 * component helpers return quietly. No state is kept here; requests and handlers belong to the
 * loaders.
 */
#include "lua/TemplateStaticFunctions.h"

#include <stdexcept>

#include "assets/sceneobjects/DodgePlayComponent.h"
#include "assets/templates/ParticleTemplateLoader.h"
#include "assets/templates/TemplateAssetHandler.h"
#include "assets/templates/TemplateLoader.h"
#include "assets/templates/ParticleAutoDestruction.h"
#include "platform/device/Console.h"

namespace stalwyn {

namespace {

/// Every effect instanced here ends itself: one auto-destruction component, added when the
/// template brings none.
std::shared_ptr<engine::Node> WithAutoDestruction(std::shared_ptr<engine::Node> effect) {
    // A null effect from a failed load passes straight through, so callers can wrap a loader's
    // result unchecked. A component the template already brings is kept, which avoids two of them
    // ending the same node.
    if (effect && !effect->GetComponent<ParticleAutoDestruction>())
        effect->AddComponent<ParticleAutoDestruction>();
    return effect;
}

// Turns a bad node into an exception that names the calling operation, before the caller
// dereferences the pointer.
void RequireNode(const std::shared_ptr<engine::Node>& node, const char* operation) {
    if (!engine::IsAlive(node))
        throw std::invalid_argument(std::string(operation) + ": node is null or destroyed");
}

}  // namespace


std::shared_ptr<engine::Node> TemplateStaticFunctions::getParticle(const std::string& ab,
                                                                   const std::string& name) {
    return WithAutoDestruction(TemplateLoader::LoadAndInstantiateTemplate(ab, name, nullptr, false));
}

std::shared_ptr<engine::Node> TemplateStaticFunctions::getParticle(const std::string& assetPath) {
    return WithAutoDestruction(TemplateLoader::LoadAndInstantiateTemplate(assetPath, nullptr, false));
}

std::shared_ptr<engine::Node> TemplateStaticFunctions::getParticle(const std::string& ab,
                                                                   const std::string& name,
                                                                   EffectType effectType) {
    // Unlike the two overloads above, this one goes through ParticleTemplateLoader, because the
    // plain loader is given no effect type.
    return WithAutoDestruction(
        ParticleTemplateLoader::LoadAndInstantiateTemplate(ab, name, effectType, nullptr));
}

int64_t TemplateStaticFunctions::getParticleAsync(const std::string& ab, const std::string& name,
                                                  GetParticleAsyncCallback callback) {
    // Asks for one instance, so only the front of the delivered vector matters. The callback is
    // moved into the closure and lives as long as the loader keeps that closure.
    return TemplateLoader::LoadAndInstantiateTemplateAsync(
        ab, name, 1, [callback = std::move(callback)](std::vector<NodePtr> instances) {
            // The empty test must come first, as front() on an empty vector is undefined. The node
            // may also have been destroyed before delivery; the callback is then skipped.
            if (instances.empty() || !engine::IsAlive(instances.front())) return;
            auto effect = WithAutoDestruction(instances.front());
            // Calling an empty std::function would throw, so a load without a callback just leaves
            // the finished effect in place.
            if (callback) callback(effect);
        });
}

std::shared_ptr<TemplateAssetHandler> TemplateStaticFunctions::getParticleAsync(
    const std::string& assetPath, GetParticleAsyncCallback callback) {
    // This form delivers a single node instead of a vector, so the liveness test alone covers the
    // failed case.
    return TemplateLoader::LoadAndInstantiateTemplateAsync(
        assetPath, [callback = std::move(callback)](NodePtr instance) {
            if (!engine::IsAlive(instance)) return;
            auto effect = WithAutoDestruction(instance);
            if (callback) callback(effect);
        });
}

void TemplateStaticFunctions::setParticleEndAction(const NodePtr& effect,
                                                   std::function<void()> action) {
    RequireNode(effect, "setParticleEndAction");
    auto end = effect->GetComponent<ParticleAutoDestruction>();
    if (!end)
        throw std::invalid_argument("setParticleEndAction: node has no ParticleAutoDestruction");
    // Replaces the action set before; actions do not accumulate.
    end->DestroyAction = std::move(action);
}

void TemplateStaticFunctions::PlayAllParticle(const NodePtr& obj) {
    RequireNode(obj, "PlayAllParticle");
    // The query already gathers the descendants' systems, so the loop reaches each of them itself.
    for (const auto& particles : obj->GetComponentsInChildren<engine::ParticleSystem>(false))
        particles->Play(false);
}

void TemplateStaticFunctions::StopAllParticle(const NodePtr& obj) {
    RequireNode(obj, "StopAllParticle");
    for (const auto& particles : obj->GetComponentsInChildren<engine::ParticleSystem>(false))
        particles->Stop(false);
}

std::shared_ptr<physics::BoxCollider> TemplateStaticFunctions::GetBoxCollider(const NodePtr& go) {
    if (!engine::IsAlive(go)) return nullptr;
    auto box = go->GetComponent<physics::BoxCollider>();
    if (!box) engine::Console::LogError("no have boxcollider");
    return box;
}

void TemplateStaticFunctions::SetBoxCollider(const NodePtr& go, float size) {
    if (!engine::IsAlive(go)) return;
    // Adds a collider on each call instead of resizing one: size 1.5 gives an edge of 3, and a
    // second call leaves two boxes. GetBoxCollider and SetTrigger work on a single box, so they do
    // not cover both.
    go->AddComponent<physics::BoxCollider>()->size = Vector3(2.0f * size);
}

void TemplateStaticFunctions::SetTrigger(const NodePtr& go, bool isEnabled) {
    // A null or destroyed node is ignored, but a live node without a box throws below;
    // GetBoxCollider only logs in that case.
    if (!engine::IsAlive(go)) return;
    auto box = go->GetComponent<physics::BoxCollider>();
    if (!box) throw std::invalid_argument("SetTrigger: node has no BoxCollider");
    box->isTrigger = isEnabled;
}

std::shared_ptr<DodgePlayComponent> TemplateStaticFunctions::AddDodgePlayComponent(
    const NodePtr& go) {
    if (!engine::IsAlive(go)) return nullptr;
    return go->AddComponent<DodgePlayComponent>();
}

void TemplateStaticFunctions::SetMirrorParticle(const std::shared_ptr<engine::Node>&, bool) {}

}  // namespace stalwyn
