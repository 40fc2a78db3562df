/*
 * Unregisters the group's listeners and forgets their ids, so repeating it does nothing.
 */
#include "platform/pkg/events/EventGroup.h"

namespace stalwyn::pkg {

void EventGroup::RemoveAllListener() {
    for (auto id : ids_) EventBus::RemoveListener(id);
    ids_.clear();
}

}  // namespace stalwyn::pkg
