#pragma once
// Base of components that hold event listeners; owners clear them all through ClearAllEvents.
#include "platform/engine/Component.h"

namespace stalwyn {

class BaseEventComponent : public engine::Component {
public:
    /// Subclasses drop their listeners; the base only reports that nothing overrode it.
    virtual void ClearAllEvents();

protected:
    using Component::Component;
};

}  // namespace stalwyn
