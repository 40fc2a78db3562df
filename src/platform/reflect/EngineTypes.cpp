#include "platform/reflect/EngineTypes.h"

#include <mutex>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/reflect/AssetResolver.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::reflect {

void RegisterEngineTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        using engine::Component;
        using engine::Node;
        using engine::Object;
        // Every object's name, read-only here; classes that let it change say so themselves.
        Class<Object>("Object").Property("name", &Object::name);
        Class<Node>("Node")
            .Base<Object>()
            .Property("name", &Object::name, &Object::setName)
            .Property("tag", &Node::tag, &Node::setTag)
            .Property("layer", &Node::layer, &Node::setLayer)
            .Property("active", &Node::activeSelf, &Node::SetActive)
            .Property("localPosition", &Node::localPosition, &Node::setLocalPosition)
            .Property("localRotation", &Node::localRotation, &Node::setLocalRotation)
            .Property("localEulerAngles", &Node::localEulerAngles, &Node::setLocalEulerAngles)
            .Property("localScale", &Node::localScale, &Node::setLocalScale);
        Class<Component>("Component")
            .Base<Object>()
            .Property("enabled", &Component::enabled, &Component::setEnabled);
        // UI rectangles in content: anchors, pivot and offsets as stored, or the anchored
        // position and size, which place the offsets around the pivot set before them.
        using engine::RectTransform;
        Class<RectTransform>("RectTransform")
            .Base<Component>()
            .Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("offsetMin", &RectTransform::offsetMin)
            .Field("offsetMax", &RectTransform::offsetMax)
            .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
            .Property("anchoredPosition", &RectTransform::anchoredPosition,
                      &RectTransform::setAnchoredPosition)
            .Property("rect", &RectTransform::rectSize);
        // Pictures content names by location (`{"asset": ...}` on an object field).
        AssetResolver::NameClass<engine::Texture2D>("Texture2D");
        AssetResolver::NameClass<engine::Sprite>("Sprite");
    });
}

}  // namespace stalwyn::reflect
