#include "EntryComponent.h"

#include "assets/patch/PatchOperation.h"
#include "core/runtime/MemoryManager.h"
#include "lua/libs/input/DeviceForwarders.h"
#include "lua/libs/video/EngineVideoController.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/ui/display/Stage.h"
#include "platform/video/VideoPlayer.h"
#include "startup/sdk/login/AndroidMessage.h"

namespace stalwyn {

std::shared_ptr<StartGame> AddEntryComponent(engine::Node& host, const std::shared_ptr<engine::Node>& launch) {
    auto entry = std::make_shared<StartGame>();
    if (launch) {
        entry->SoundObject = launch->Find("Sound");
        if (auto cameras = launch->Find("Cameras/MainCamera")) entry->BaseCamera = cameras->GetComponent<engine::Camera>();
    }
    entry->StageCamera = ui::Stage::inst().stageCameraNode();
    // The device forwarders on their persistent nodes.
    entry->ScreenOrientationObject = engine::Node::Create("ScreenOrientationObject");
    entry->ScreenOrientationObject->AddComponent<ScreenOrientationObject>();
    entry->GyroObject = engine::Node::Create("GyroObject");
    entry->GyroObject->AddComponent<GyroObject>();
    entry->CellphoneShakeObject = engine::Node::Create("CellphoneShakeObject");
    entry->CellphoneShakeObject->AddComponent<CellphoneShakeObject>();
    entry->TemplateSceneNode = engine::Node::Create("TemplateSceneRoot");
    // The Android side's login replies arrive on this node, by its name.
    entry->SdkMessageReceiver = engine::Node::Create("SdkMessageReceiver");
    entry->SdkMessageReceiver->AddComponent<AndroidMessage>();
    // The video node of the start-up videos, unless the first scene brings its own.
    if (launch) entry->EngineVideoNode = launch->Find("EngineVideoNode");
    if (!entry->EngineVideoNode) {
        entry->EngineVideoNode = engine::Node::Create("EngineVideoNode");
        entry->EngineVideoNode->AddComponent<video::VideoPlayer>();
        entry->EngineVideoNode->AddComponent<EngineVideoController>();
    }
    std::weak_ptr<StartGame> weak = entry;
    auto routineHost = [weak]() -> engine::Component* { return weak.lock().get(); };
    MemoryManager::SetRoutineHost(routineHost);
    PatchOperation::SetRoutineHost(routineHost);
    // Created here, the entry component starts its start-up routine.
    host.AddComponent(entry);
    return entry;
}

}  // namespace stalwyn
