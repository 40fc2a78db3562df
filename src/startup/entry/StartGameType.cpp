/*
 * Registers the entry component and its resolution enum with the reflection layer, once per
 * process, so that scene content can fill in the component's public fields.
 */
#include "startup/entry/StartGameType.h"

#include <mutex>

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/render/pipeline/Camera.h"
#include "startup/entry/StartGame.h"

namespace stalwyn {

void RegisterStartGameType() {
    static std::once_flag once;
    // Simultaneous calls wait for the first registration and later ones return at once; if it
    // throws, the next call tries again.
    std::call_once(once, [] {
        reflect::Enum<ResolutionType>("ResolutionType")
            .Value("Height", ResolutionType::Height)
            .Value("Middle", ResolutionType::Middle)
            .Value("Low", ResolutionType::Low);
        // The quoted names are independent of the C++ members: renaming a member leaves its
        // registered name unchanged, and a new field is not registered until it gets its own line.
        reflect::Class<StartGame>("StartGame")
            .Base<engine::Component>()
            .Field("SoundObject", &StartGame::SoundObject)
            .Field("StageCamera", &StartGame::StageCamera)
            .Field("BaseCamera", &StartGame::BaseCamera)
            .Field("CellphoneShakeObject", &StartGame::CellphoneShakeObject)
            .Field("CharacterEyeBlinkManager", &StartGame::CharacterEyeBlinkManager)
            .Field("ScreenOrientationObject", &StartGame::ScreenOrientationObject)
            .Field("GyroObject", &StartGame::GyroObject)
            .Field("SdkMessageReceiver", &StartGame::SdkMessageReceiver)
            .Field("EngineVideoNode", &StartGame::EngineVideoNode)
            .Field("TemplateSceneNode", &StartGame::TemplateSceneNode)
            .Field("resolutionType", &StartGame::resolutionType);
    });
}

}  // namespace stalwyn
