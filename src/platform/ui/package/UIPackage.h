#pragma once
// A loaded UI package and the registry of all of them: look-up by id, name and item URL
// ("ui://" + package id + item id, or "ui://" + package name + "/" + item name), items, the
// dependencies it names, and the global package-variable table.
//
// Adding a package decodes it whole first: a corrupt or truncated description is refused with a
// clear error and registers nothing.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/package/PackageItem.h"
#include "platform/ui/package/PackageModel.h"

namespace stalwyn::ui {

class GObject;

class UIPackage : public std::enable_shared_from_this<UIPackage> {
public:
    /// Loads an item's file: (resource name = asset prefix + file name without extension,
    /// extension, asset type, item). The loader answers through PackageItem::SetItemAsset, now or
    /// later.
    using LoadResource = std::function<void(const std::string& name, const std::string& extension,
                                            const std::string& type, PackageItem& item)>;

    /// Decodes and registers a package. A package of the same id already registered is returned
    /// as it is. On a corrupt description: null, and `error` (when given) says why.
    static std::shared_ptr<UIPackage> AddPackage(std::vector<uint8_t> description, std::string assetNamePrefix,
                                                 LoadResource loader, std::string* error = nullptr);
    static std::shared_ptr<UIPackage> GetById(const std::string& id);
    static std::shared_ptr<UIPackage> GetByName(const std::string& name);
    /// By id or by name; unknown names do nothing.
    static void RemovePackage(const std::string& idOrName);
    static void RemoveAllPackages();
    static std::vector<std::shared_ptr<UIPackage>> GetPackages();
    static PackageItem* GetItemByURL(const std::string& url);
    /// "ui://" + id + item id; empty when the package or item is unknown.
    static std::string GetItemURL(const std::string& pkgName, const std::string& resName);
    /// Builds a UI object from a component (or any item) of a loaded package; null when missing.
    /// Defined with the widgets.
    static std::shared_ptr<GObject> CreateObject(const std::string& pkgName, const std::string& resName);
    static std::shared_ptr<GObject> CreateObjectFromURL(const std::string& url);

    // --- package variables (global, name to text) ---------------------------------------------------
    static void SetVar(const std::string& name, std::string value);
    static std::optional<std::string> GetVar(const std::string& name);
    static void ClearVars();

    const std::string& id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& assetNamePrefix() const { return assetNamePrefix_; }
    int version() const { return version_; }
    /// Each dependency as a map with keys "id" and "name".
    const std::vector<std::map<std::string, std::string>>& dependencies() const { return dependencies_; }
    const std::vector<std::shared_ptr<PackageItem>>& items() const { return items_; }
    PackageItem* GetItem(const std::string& itemId) const;
    PackageItem* GetItemByName(const std::string& itemName) const;
    std::shared_ptr<PackageItem> GetItemShared(const std::string& itemId) const;
    std::shared_ptr<PackageItem> GetItemSharedByName(const std::string& itemName) const;
    /// Loads an image's texture wrapper (asking the resource loader once); other items are
    /// loaded as they are. Returns the wrapper for images, null otherwise.
    std::shared_ptr<NTexture> GetItemAsset(PackageItem& item);
    /// Removed from the registry: textures released, items keep their data.
    bool isDisposed() const { return disposed_; }

private:
    void Dispose();

    std::string id_, name_, assetNamePrefix_;
    int version_ = 0;
    std::vector<std::map<std::string, std::string>> dependencies_;
    std::vector<std::shared_ptr<PackageItem>> items_;
    std::map<std::string, std::shared_ptr<PackageItem>> byId_, byName_;
    LoadResource loader_;
    bool disposed_ = false;
};

}  // namespace stalwyn::ui
