/*
 * Makes the marker component known to reflection, with engine::Component as its base type.
 */
#include "sequences/skill/SkillEditorManager.h"

#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

void RegisterSkillEditorManagerType() {
    reflect::Class<SkillEditorManager>("SkillEditorManager").Base<engine::Component>();
}

}  // namespace stalwyn
