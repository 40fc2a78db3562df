/*
 * Finds, adds and clears effect controllers on template instances. Adding loads an instance, hooks
 * its end or its animation events to the callback, and then binds the character to the controller.
 * Clearing restores the materials but leaves the instance itself in place.
 */
#include "character/CharacterEffectFunctions.h"

#include <stdexcept>

#include "assets/templates/TemplateLoader.h"
#include "character/effects/CharacterEffectControl.h"
#include "platform/anim/Animator.h"
#include "platform/timeline/PlayableDirector.h"

namespace stalwyn {

std::shared_ptr<CharacterEffectControl> CharacterEffectFunctions::GetCharacterEffectControl(
    const NodePtr& node) {
    if (!engine::IsAlive(node))
        throw std::invalid_argument("GetCharacterEffectControl: node is null or destroyed");
    return node->GetComponentInChildren<CharacterEffectControl>(false);
}

std::shared_ptr<engine::Node> CharacterEffectFunctions::addCharacterEffectControl(
    const std::string& ab, const std::string& name, const NodePtr& obj, EffectEventCall call) {
    auto instance = TemplateLoader::LoadAndInstantiateTemplate(ab, name, nullptr, false);
    if (!instance) return nullptr;
    // A director takes precedence: when the instance has one, animator events are not forwarded.
    if (auto director = instance->GetComponent<engine::PlayableDirector>()) {
        // The callback is captured by value because the director can stop long after this function
        // has returned.
        director->stopped.Add([call](engine::PlayableDirector&) {
            if (call) call(0.0f, 0, "end", nullptr);
        });
    } else if (auto animator = instance->GetComponentInChildren<engine::Animator>(false)) {
        if (call)
            animator->AddEventListener([call](const engine::AnimationEvent& event) {
                call(event.floatParameter, event.intParameter, event.stringParameter, nullptr);
            });
    }
    // The controller is optional, and a null `obj` binds nothing; the instance is returned either
    // way. The empty blacklist gives each renderer the full group set.
    if (auto control = instance->GetComponentInChildren<CharacterEffectControl>(false))
        control->AddCharacter(obj, {});
    return instance;
}

void CharacterEffectFunctions::ClearParticleCharacterEffect(
    const std::shared_ptr<engine::Node>& par) {
    if (!engine::IsAlive(par))
        throw std::invalid_argument("ClearParticleCharacterEffect: node is null or destroyed");
    for (const auto& control : par->GetComponentsInChildren<CharacterEffectControl>(false))
        control->ClearAllCharacter();
}

}  // namespace stalwyn
