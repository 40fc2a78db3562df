#pragma once
// Makes UI objects: by object type, from package items (components by what they extend), and
// from display-list entries; the loader class can be replaced by an extension.
//
// Components nest by reference, so a package can describe a cycle: building stops at a nesting
// depth of kMaxNesting with an error and leaves that child out.
#include <functional>
#include <memory>

#include "platform/ui/package/PackageModel.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

class GLoader;
class PackageItem;
class UIPackage;

class UIObjectFactory {
public:
    static constexpr int kMaxNesting = 32;

    using LoaderCreator = std::function<std::shared_ptr<GLoader>()>;
    /// Every loader made from now on comes from `creator` (null: the toolkit's own).
    static void SetLoaderExtension(LoaderCreator creator);
    static bool hasLoaderExtension();

    /// An empty object of the type.
    static GObject::Ptr NewObject(ObjectType type);
    /// An object built from an item of a loaded package; null when it cannot be built.
    static GObject::Ptr NewObject(const std::shared_ptr<PackageItem>& item);
    /// An object for a display-list entry of a component of package `owner`.
    static GObject::Ptr NewObject(const ObjectData& data, UIPackage* owner);
};

}  // namespace stalwyn::ui
