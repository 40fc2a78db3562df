#pragma once
// Holds the template scenes by scene name. It sits on the persistent root node of the template
// scenes (kept by the entry component) so that the instances' registry lives as long as they do.
#include <map>
#include <memory>
#include <string>

#include "core/containers/SerializableDictionary.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace stalwyn {

class TemplateSceneRoot : public engine::Component {
public:
    TemplateSceneRoot() : Component("TemplateSceneRoot") {}

    SerializableDictionary<std::string, std::shared_ptr<engine::Node>> SceneMapInfo;
    /// The instance switched on last.
    std::shared_ptr<engine::Node> CurrentTemplateNode;
};

void RegisterTemplateSceneRootType();

}  // namespace stalwyn
