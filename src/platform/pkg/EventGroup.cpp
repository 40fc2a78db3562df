/*
 * Removes each stored listener id from EventBus, then empties the list.
 */
#include "platform/pkg/EventGroup.h"

namespace stalwyn::pkg {

void EventGroup::RemoveAllListener() {
    for (auto id : ids_) EventBus::RemoveListener(id);
    ids_.clear();
}

}  // namespace stalwyn::pkg
