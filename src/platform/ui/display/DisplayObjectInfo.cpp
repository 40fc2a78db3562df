/*
 * Gives a scene node at most one link through this route: it creates the node if needed, reuses a
 * link already there, and sets the display object only on a new one.
 */
#include "platform/ui/display/DisplayObjectInfo.h"

#include "platform/engine/Node.h"
#include "platform/ui/display/DisplayObject.h"

namespace stalwyn::ui {

std::shared_ptr<DisplayObjectInfo> DisplayObjectInfo::Of(const std::shared_ptr<DisplayObject>& object) {
    if (!object || object->isDisposed()) return nullptr;
    auto node = object->node();
    if (auto info = node->GetComponent<DisplayObjectInfo>()) return info;
    auto info = node->AddComponent<DisplayObjectInfo>();
    info->displayObject = object;
    return info;
}

}  // namespace stalwyn::ui
