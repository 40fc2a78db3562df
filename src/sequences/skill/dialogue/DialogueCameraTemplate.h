#pragma once
// A dialogue camera template: which actor (and bone) the camera follows and looks at, or a free
// camera, and the camera template it is made from.
#include <optional>
#include <string>

#include "platform/engine/ScriptableObject.h"

namespace stalwyn {

struct DialogueCameraBinding {
    using ContentRecord = void;  // content writes it as a nested object
    int followActorSlotIndex = 0;
    std::string followBonePath;
    int lookAtActorSlotIndex = 0;
    std::string lookAtBonePath;
};

class DialogueCameraTemplate : public engine::ScriptableObject {
public:
    DialogueCameraTemplate() : ScriptableObject("DialogueCameraTemplate") {}

    std::string templateId;
    std::string templateName;
    bool isFreeCamera = false;
    bool useFormationCenter = false;
    std::string formationId;
    std::string cameraTemplatePath;
    /// Made by the constructor; an asset saved without it has none until EnsureData.
    std::optional<DialogueCameraBinding> binding{DialogueCameraBinding{}};

    void EnsureData() {
        if (!binding) binding.emplace();
    }
};

/// Registers the camera template as a data class with its binding record.
void RegisterDialogueCameraTemplateType();

}  // namespace stalwyn
