#pragma once
// Base of every message sent on the event bus. Listeners are registered per message class, so a
// message is delivered by its dynamic type: a listener of a base class does not see subclasses.
namespace stalwyn::pkg {

class IEventMessage {
public:
    virtual ~IEventMessage() = default;
};

}  // namespace stalwyn::pkg
