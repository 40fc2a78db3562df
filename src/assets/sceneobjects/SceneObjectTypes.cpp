/*
 * Describes the scene-object components to the type registry, giving each its base and those
 * fields that can be set by name. Everything happens inside one guarded block, so the binding code
 * can call it again at no cost.
 */
#include "assets/sceneobjects/SceneObjectTypes.h"

#include <mutex>

#include "assets/sceneobjects/DodgePlayComponent.h"
#include "assets/sceneobjects/DungeonInteractableObject.h"
#include "assets/sceneobjects/RangeTrigger.h"
#include "assets/sceneobjects/RotateObject.h"
#include "assets/sceneobjects/SceneObjectBoxTrigger.h"
#include "assets/sceneobjects/SceneObjectCapsuleTrigger.h"
#include "assets/sceneobjects/SceneObjectClick.h"
#include "platform/engine/Node.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/RenderTypes.h"

namespace stalwyn {

void RegisterSceneObjectTypes() {
    static std::once_flag once;
    // Concurrent callers wait here until the first has finished, so none returns with the types
    // half registered. If the block throws, the flag stays unset and the next call runs it again
    // from the start.
    std::call_once(once, [] {
        physics::RegisterPhysicsTypes();
        render::RegisterRenderTypes();
        // The field names are plain strings: renaming a C++ member does not change them, and
        // changing a string breaks content or scripts that use the old name.
        reflect::Class<SceneObjectTriggerBase>("SceneObjectTriggerBase")
            .Base<engine::Component>()
            .Field("SceneName", &SceneObjectTriggerBase::SceneName)
            .Field("IntData", &SceneObjectTriggerBase::IntData)
            .Field("StringData", &SceneObjectTriggerBase::StringData);
        reflect::Class<SceneObjectBoxTrigger>("SceneObjectBoxTrigger")
            .Base<SceneObjectTriggerBase>()
            .Field("autoSize", &SceneObjectBoxTrigger::autoSize)
            .Field("padding", &SceneObjectBoxTrigger::padding);
        // Adds no fields of its own; the data fields belong to the base.
        reflect::Class<SceneObjectCapsuleTrigger>("SceneObjectCapsuleTrigger")
            .Base<SceneObjectTriggerBase>();
        // Derives from Component directly, not from the trigger base, so it has to list its own
        // three data fields.
        reflect::Class<SceneObjectClick>("SceneObjectClick")
            .Base<engine::Component>()
            .Field("SceneName", &SceneObjectClick::SceneName)
            .Field("IntData", &SceneObjectClick::IntData)
            .Field("StringData", &SceneObjectClick::StringData);
        reflect::Class<RangeTrigger>("RangeTrigger").Base<engine::Component>();
        reflect::Class<DungeonInteractableObject>("DungeonInteractableObject")
            .Base<engine::Component>()
            .Field("IsOn", &DungeonInteractableObject::IsOn)
            .Field("playerPoint", &DungeonInteractableObject::playerPoint)
            .Field("collideAgainst", &DungeonInteractableObject::collideAgainst);
        reflect::Class<DodgePlayComponent>("DodgePlayComponent")
            .Base<engine::Component>()
            .Field("isTrigger", &DodgePlayComponent::isTrigger);
        reflect::Class<RotateObject>("RotateObject")
            .Base<engine::Component>()
            .Field("rotationSpeed", &RotateObject::rotationSpeed)
            .Field("rotationAxis", &RotateObject::rotationAxis);
    });
}

}  // namespace stalwyn
