/*
 * Each function sends an empty message over the event bus, so the message's type is the whole
 * signal.
 */
#include "assets/scenes/SceneEventDefine.h"

#include "platform/pkg/events/EventBus.h"

namespace stalwyn {

void SceneEventDefine::ChangeToHomeScene::SendEventMessage() {
    pkg::EventBus::SendMessage(ChangeToHomeScene{});
}
void SceneEventDefine::ChangeToBattleScene::SendEventMessage() {
    pkg::EventBus::SendMessage(ChangeToBattleScene{});
}

}  // namespace stalwyn
