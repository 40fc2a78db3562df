/*
 * Turns object types, package items and display-list entries into initialised UI objects. A
 * display-list entry is resolved to a package item where possible and otherwise built by its type
 * alone; an item is mapped to a type, created, linked to the item and told to build its content.
 * Building content can lead back here for nested items, so a shared depth counter bounds the
 * recursion. The UIPackage creation methods at the end look up an item by name or URL and take the
 * same path.
 */
#include "platform/ui/widgets/object/UIObjectFactory.h"

#include "platform/device/Console.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/controls/GButton.h"
#include "platform/ui/widgets/controls/GComboBox.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/elements/GGraph.h"
#include "platform/ui/widgets/object/GGroup.h"
#include "platform/ui/widgets/elements/GImage.h"
#include "platform/ui/widgets/controls/GLabel.h"
#include "platform/ui/widgets/scrolling/GList.h"
#include "platform/ui/widgets/elements/GLoader.h"
#include "platform/ui/widgets/elements/GMovieClip.h"
#include "platform/ui/widgets/controls/GProgressBar.h"
#include "platform/ui/widgets/controls/GSlider.h"
#include "platform/ui/widgets/textfields/GRichTextField.h"
#include "platform/ui/widgets/textfields/GTextField.h"
#include "platform/ui/widgets/textfields/GTextInput.h"

namespace stalwyn::ui {

namespace {

UIObjectFactory::LoaderCreator& LoaderSlot() {
    static UIObjectFactory::LoaderCreator creator;
    return creator;
}

// One counter for all nested builds. It is a plain int without locking, so objects are to be built
// on one thread.
int& Depth() {
    static int depth = 0;
    return depth;
}

template <class T>
GObject::Ptr Make() {
    // Init runs after construction because it creates the display object through a virtual method;
    // inside a base constructor the derived version would not be called.
    auto o = std::make_shared<T>();
    o->Init();
    return o;
}

}  // namespace

void UIObjectFactory::SetLoaderExtension(LoaderCreator creator) {
    LoaderSlot() = std::move(creator);
}

bool UIObjectFactory::hasLoaderExtension() {
    return static_cast<bool>(LoaderSlot());
}

GObject::Ptr UIObjectFactory::NewObject(ObjectType type) {
    switch (type) {
        case ObjectType::Image: return Make<GImage>();
        case ObjectType::MovieClip:
        case ObjectType::Swf: return Make<GMovieClip>();
        case ObjectType::Graph: return Make<GGraph>();
        case ObjectType::Loader: {
            if (auto& ext = LoaderSlot()) {
                // The extension may return null to decline, and a standard GLoader is made
                // instead. It must return a loader on which Init has not been called, as that
                // happens here and may happen only once.
                if (auto loader = ext()) {
                    loader->Init();
                    return loader;
                }
            }
            return Make<GLoader>();
        }
        case ObjectType::Group: return Make<GGroup>();
        case ObjectType::Text: return Make<GTextField>();
        case ObjectType::RichText: return Make<GRichTextField>();
        case ObjectType::InputText: return Make<GTextInput>();
        case ObjectType::Component: return Make<GComponent>();
        case ObjectType::List: return Make<GList>();
        case ObjectType::Label: return Make<GLabel>();
        case ObjectType::Button: return Make<GButton>();
        case ObjectType::ComboBox: return Make<GComboBox>();
        case ObjectType::ProgressBar: return Make<GProgressBar>();
        case ObjectType::Slider: return Make<GSlider>();
    }
    // The switch has no default, so a type without a case becomes a plain GObject rather than
    // null.
    return Make<GObject>();
}

GObject::Ptr UIObjectFactory::NewObject(const std::shared_ptr<PackageItem>& item) {
    if (!item) return nullptr;
    ObjectType type;
    switch (item->type) {
        case PackageItemType::Image: type = ObjectType::Image; break;
        case PackageItemType::MovieClip: type = ObjectType::MovieClip; break;
        case PackageItemType::Component:
            // A component's extension decides its class: one marked as Button becomes a GButton.
            // Without component data it is a plain component.
            type = item->component ? item->component->extension : ObjectType::Component;
            break;
        // Items of other kinds are shown through a loader.
        default: type = ObjectType::Loader; break;
    }
    int& depth = Depth();
    // The limit ends the recursion of a component that contains itself. The result is null, so
    // callers have to cope with a missing object.
    if (depth >= kMaxNesting) {
        engine::Console::LogError("UI component '" + item->name + "' nests deeper than " +
                                  std::to_string(kMaxNesting) + " levels (does it contain itself?); left out");
        return nullptr;
    }
    ++depth;
    // Lowers the counter on every way out, exceptions included; a missed decrement would use up
    // the limit for good.
    struct Leave {
        ~Leave() { --Depth(); }
    } leave;
    GObject::Ptr obj = NewObject(type);
    // Set before the content is built, since ConstructFromResource works from this item.
    obj->packageItem = item;
    obj->ConstructFromResource();
    return obj;
}

GObject::Ptr UIObjectFactory::NewObject(const ObjectData& data, UIPackage* owner) {
    if (!data.src.empty()) {
        // An entry without a package id refers to the package it is listed in. With no owner
        // either, the package is null and the object is built from its type alone.
        std::shared_ptr<UIPackage> pkg = data.pkg.empty() ? (owner ? owner->shared_from_this() : nullptr)
                                                          : UIPackage::GetById(data.pkg);
        if (pkg) {
            // Lists, loaders, groups and graphs keep their own type whatever they name.
            const bool ownType = data.type == ObjectType::List || data.type == ObjectType::Loader ||
                                 data.type == ObjectType::Group || data.type == ObjectType::Graph;
            // The item decides over the entry's type: an entry of type Component whose item has
            // the extension Button gives a GButton. An item that cannot be found falls through to
            // the entry's type.
            if (auto item = pkg->GetItemShared(data.src); item && !ownType) return NewObject(item);
        }
    }
    return NewObject(data.type);
}

std::shared_ptr<GObject> UIPackage::CreateObject(const std::string& pkgName, const std::string& resName) {
    auto pkg = GetByName(pkgName);
    if (!pkg) return nullptr;
    // An item that is null gives null, through the check at the start of NewObject.
    return UIObjectFactory::NewObject(pkg->GetItemSharedByName(resName));
}

std::shared_ptr<GObject> UIPackage::CreateObjectFromURL(const std::string& url) {
    PackageItem* raw = GetItemByURL(url);
    if (!raw) return nullptr;
    auto pkg = raw->owner();
    if (!pkg) return nullptr;
    // The URL lookup gives a raw pointer, so the item is fetched again from its package by id to
    // get the shared pointer that the new object keeps.
    return UIObjectFactory::NewObject(pkg->GetItemShared(raw->id));
}

}  // namespace stalwyn::ui
