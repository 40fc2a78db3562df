#pragma once
// A scene object that range triggers report: it carries the scripts' data for the object and
// remembers which range triggers currently have it inside, so that switching it off makes each of
// them report it leaving once, even though its collider may still overlap theirs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace stalwyn {

class RangeTrigger;

class SceneObjectTriggerBase : public engine::Component {
public:
    std::string SceneName;
    int32_t IntData = 0;
    std::string StringData;

    /// Lists the range trigger, unless this object has announced its departure, the trigger is
    /// null or destroyed, or it is already listed.
    void Register(const std::shared_ptr<RangeTrigger>& rangeTrigger);
    /// Forgets the range trigger, unless this object has announced its departure.
    void UnRegister(const std::shared_ptr<RangeTrigger>& rangeTrigger);

    /// The range triggers that have this object inside (destroyed ones included until they leave).
    std::vector<std::shared_ptr<RangeTrigger>> entered() const;
    bool notified() const { return _notified; }

protected:
    explicit SceneObjectTriggerBase(std::string name) : Component(std::move(name)) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void AnnounceDeparture();

    std::vector<std::weak_ptr<RangeTrigger>> entered_;
    bool _notified = false;
};

}  // namespace stalwyn
