#pragma once
// DisplayObjectInfo: the component that ties a scene node to the display object it mirrors, so
// that engine-side code (the render pipeline's UI passes, the back-blur) can go from a node to
// its UI shape.
#include <memory>

#include "platform/engine/Component.h"

namespace stalwyn::ui {

class DisplayObject;

class DisplayObjectInfo : public engine::Component {
public:
    DisplayObjectInfo() : Component("DisplayObjectInfo") {}

    std::weak_ptr<DisplayObject> displayObject;

    /// The link on the display object's node (creating the node and the link when missing);
    /// null for a null or disposed display object.
    static std::shared_ptr<DisplayObjectInfo> Of(const std::shared_ptr<DisplayObject>& object);
};

}  // namespace stalwyn::ui
