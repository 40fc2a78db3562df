#pragma once
// The skill editor's receiver for sequence markers. The editor host acts on markers itself, so
// both operations do nothing here.
#include "platform/engine/Component.h"
#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn {

class SkillEditorReceiver : public engine::Component, public engine::INotificationReceiver {
public:
    SkillEditorReceiver() : Component("SkillEditorReceiver") {}
    void OnNotify(engine::Playable /*origin*/, const engine::Notification& /*notification*/,
                  engine::Object* /*context*/) override {}
    void PlayAllSkill() {}
};

/// Registers the receiver for content (no fields).
void RegisterSkillEditorReceiverType();

}  // namespace stalwyn
