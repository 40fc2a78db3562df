#pragma once
// What the sequencer's edit-mode preview asks of clips: before it scrubs a sequence it lets each
// clip name the properties the preview will change, and puts them back afterwards. A component
// that knows its own properties registers them itself (IPropertyPreview).
#include <string_view>

namespace stalwyn::engine {
class Component;
class Node;
class PlayableDirector;
}  // namespace stalwyn::engine

namespace stalwyn {

class IPropertyCollector {
public:
    virtual ~IPropertyCollector() = default;
    /// The property `property` of the component of type `componentType` on `node`.
    virtual void AddFromName(engine::Node& node, std::string_view componentType, std::string_view property) = 0;
    /// Every property of `component`.
    virtual void AddFromComponent(engine::Node& node, engine::Component& component) = 0;
};

class IPropertyPreview {
public:
    virtual ~IPropertyPreview() = default;
    virtual void GatherProperties(engine::PlayableDirector& director, IPropertyCollector& collector) = 0;
};

}  // namespace stalwyn
