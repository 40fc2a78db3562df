#pragma once
// Marks the skill editor's scene; it has no data and does nothing.
#include "platform/engine/Component.h"

namespace stalwyn {

class SkillEditorManager : public engine::Component {
public:
    SkillEditorManager() : Component("SkillEditorManager") {}
};

/// Registers the scene marker for content (no fields).
void RegisterSkillEditorManagerType();

}  // namespace stalwyn
