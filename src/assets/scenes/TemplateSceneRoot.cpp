/*
 * Registers the component type without any fields, so the scene registry and current node are not
 * exposed through reflection.
 */
#include "assets/scenes/TemplateSceneRoot.h"

#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

void RegisterTemplateSceneRootType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Class<TemplateSceneRoot>("TemplateSceneRoot").Base<engine::Component>();
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn
