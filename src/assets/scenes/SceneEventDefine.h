#pragma once
// Scene changes announced on the event bus once the start-up patch is over. Nothing in the client
// listens to them; the scripts' scene flow takes over from there.
#include "platform/pkg/events/EventMessage.h"

namespace stalwyn {

class SceneEventDefine {
public:
    SceneEventDefine() = delete;

    class ChangeToHomeScene final : public pkg::IEventMessage {
    public:
        static void SendEventMessage();
    };
    class ChangeToBattleScene final : public pkg::IEventMessage {
    public:
        static void SendEventMessage();
    };
};

}  // namespace stalwyn
