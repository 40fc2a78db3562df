#pragma once
// The character-select scene's sequence: one director played between time marks, held at the end
// of the first character's part while that character is selected.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/vcam/VirtualCamera.h"

namespace stalwyn::character {

class SelectCharacter : public engine::Component {
public:
    SelectCharacter() : Component("SelectCharacter") {}

    std::shared_ptr<engine::PlayableDirector> timeline;
    float firstCharacterStartTime = 0.0f;
    float firstCharacterEndTime = 0.0f;
    float secondCharacterStartTime = 0.0f;
    bool isSelectFirstCharacter = true;
    // The editor's further references; nothing reads them.
    std::weak_ptr<engine::PlayableDirector> manTimeline, womanTimeline;
    std::weak_ptr<vcam::CameraRigVirtualCamera> manVirtualCamera, womanVirtualCamera;

    void OnSelectMan();
    void OnSelectWoman();

protected:
    void Update() override;
};

/// Registers SelectCharacter for content.
void RegisterSelectCharacterType();

}  // namespace stalwyn::character
