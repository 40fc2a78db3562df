/*
 * Reports, as a warning with the node's full path (empty without a node), that a ClearAllEvents
 * call reached the base.
 */
#include "core/runtime/BaseEventComponent.h"

#include "core/log/Log.h"
#include "core/runtime/TransfomrFindTool.h"
#include "platform/engine/Node.h"

namespace stalwyn {

void BaseEventComponent::ClearAllEvents() {
    const std::string path = node() ? TransfomrFindTool::GetFullPath(node()) : std::string();
    Log::LogWarningFormat("BaseEventComponent", "{0} ClearAllEvents ", path);
}

}  // namespace stalwyn
