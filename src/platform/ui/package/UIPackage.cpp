#include "platform/ui/package/UIPackage.h"

#include <algorithm>

#include "platform/device/Console.h"
#include "platform/ui/package/PackageCodec.h"

namespace stalwyn::ui {

namespace {

// Packages stay in the order they were added, which decides who wins when two share a name.
// Variables belong to no package and outlive the removal of the one that supplied them.
struct Registry {
    std::vector<std::shared_ptr<UIPackage>> packages;
    std::map<std::string, std::string> vars;
};

// Built on first call, so code running during static initialisation can use it too.
Registry& R() {
    static Registry r;
    return r;
}

// GetItemAsset is the one caller and turns away everything but images, so the loader is handed
// "Texture".
const char* AssetType(PackageItemType t) {
    switch (t) {
        case PackageItemType::Image:
        case PackageItemType::MovieClip:
        case PackageItemType::Atlas:
            return "Texture";
        case PackageItemType::Sound:
            return "AudioClip";
        case PackageItemType::Font:
            return "Font";
        default:
            return "TextAsset";
    }
}

}  // namespace

std::string PackageItem::url() const {
    return "ui://" + packageId_ + id;
}

// An existing wrapper is reused, so whoever already got it from GetItemAsset sees the texture
// arrive. One is created here only if the asset comes before anyone asked for it.
void PackageItem::SetItemAsset(std::shared_ptr<engine::Texture2D> texture) {
    if (!texture_) texture_ = std::make_shared<NTexture>();
    texture_->setNativeTexture(std::move(texture));
    loaded_ = true;
}

std::shared_ptr<UIPackage> UIPackage::AddPackage(std::vector<uint8_t> description, std::string assetNamePrefix,
                                                 LoadResource loader, std::string* error) {
    DecodedPackage decoded;
    try {
        decoded = DecodePackage(std::move(description));
    } catch (const PackageFormatError& e) {
        const std::string message = "UI package '" + assetNamePrefix + "' refused: " + e.what();
        engine::Console::LogError(message);
        if (error) *error = message;
        return nullptr;
    }
    PackageData& data = decoded.data;
    // The name stands in for a missing id. When the package is already registered, the prefix,
    // loader and variables of this call are dropped.
    if (auto existing = GetById(data.id.empty() ? data.name : data.id)) return existing;

    auto pkg = std::make_shared<UIPackage>();
    pkg->id_ = data.id.empty() ? data.name : data.id;
    pkg->name_ = data.name;
    pkg->assetNamePrefix_ = std::move(assetNamePrefix);
    pkg->version_ = data.version;
    pkg->loader_ = std::move(loader);
    for (auto& [id, name] : data.dependencies) pkg->dependencies_.push_back({{"id", id}, {"name", name}});
    for (size_t i = 0; i < data.items.size(); ++i) {
        // The index also selects the item's entry in componentRanges, so the two lists must stay
        // in step. A zero length leaves raw_ as it was constructed.
        ItemData& d = data.items[i];
        auto item = std::make_shared<PackageItem>();
        item->type = d.type;
        item->id = d.id;
        item->name = d.name;
        item->file = d.file;
        item->exported = d.exported;
        item->width = d.width;
        item->height = d.height;
        item->image = d.image;
        item->component = d.component;
        item->interval = d.interval;
        item->frameCount = d.frameCount;
        item->swing = d.swing;
        item->repeatDelay = d.repeatDelay;
        item->frames = std::move(d.frames);
        item->owner_ = pkg;
        item->packageId_ = pkg->id_;
        if (const auto [offset, length] = decoded.componentRanges[i]; length > 0)
            item->raw_ = ByteReader(decoded.bytes, offset, length, decoded.strings);
        // emplace keeps the first entry: a later item with the same id or name is still listed in
        // items_ but can't be found by that key.
        pkg->byId_.emplace(item->id, item);
        if (!item->name.empty()) pkg->byName_.emplace(item->name, item);
        pkg->items_.push_back(std::move(item));
    }
    // The package's own variables are defaults: what the scripts set stays.
    for (auto& [name, value] : data.variables) R().vars.emplace(name, value);
    R().packages.push_back(pkg);
    return pkg;
}

std::shared_ptr<UIPackage> UIPackage::GetById(const std::string& id) {
    for (const auto& p : R().packages)
        if (p->id_ == id) return p;
    return nullptr;
}

// Names need not be unique; the package added first is returned.
std::shared_ptr<UIPackage> UIPackage::GetByName(const std::string& name) {
    for (const auto& p : R().packages)
        if (p->name_ == name) return p;
    return nullptr;
}

void UIPackage::RemovePackage(const std::string& idOrName) {
    auto& list = R().packages;
    // Id and name are tested together on each package, so an earlier package with a matching name
    // is taken before a later one with a matching id.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& p) { return p->id_ == idOrName || p->name_ == idOrName; });
    if (it == list.end()) return;
    // This copy keeps the package alive once erase drops the registry's reference and invalidates
    // the iterator.
    auto pkg = *it;
    list.erase(it);
    pkg->Dispose();
}

void UIPackage::RemoveAllPackages() {
    // Emptying the registry first means no look-up can return a package that is being disposed.
    // Variables stay; ClearVars handles those.
    auto list = std::move(R().packages);
    R().packages.clear();
    for (auto& p : list) p->Dispose();
}

std::vector<std::shared_ptr<UIPackage>> UIPackage::GetPackages() {
    return R().packages;
}

PackageItem* UIPackage::GetItemByURL(const std::string& url) {
    if (url.rfind("ui://", 0) != 0) return nullptr;
    const std::string rest = url.substr(5);
    if (const auto slash = rest.find('/'); slash != std::string::npos) {
        auto pkg = GetByName(rest.substr(0, slash));
        return pkg ? pkg->GetItemByName(rest.substr(slash + 1)) : nullptr;
    }
    // Package id then item id: try every registered package id as a prefix.
    for (const auto& p : R().packages)
        if (rest.size() > p->id_.size() && rest.compare(0, p->id_.size(), p->id_) == 0)
            if (PackageItem* item = p->GetItem(rest.substr(p->id_.size()))) return item;
    return nullptr;
}

std::string UIPackage::GetItemURL(const std::string& pkgName, const std::string& resName) {
    auto pkg = GetByName(pkgName);
    if (!pkg) return {};
    PackageItem* item = pkg->GetItemByName(resName);
    return item ? item->url() : std::string();
}

void UIPackage::SetVar(const std::string& name, std::string value) {
    R().vars[name] = std::move(value);
}

std::optional<std::string> UIPackage::GetVar(const std::string& name) {
    auto& vars = R().vars;
    if (auto it = vars.find(name); it != vars.end()) return it->second;
    return std::nullopt;
}

// Defaults supplied by loaded packages go as well, and adding a package that is still registered
// doesn't bring them back.
void UIPackage::ClearVars() {
    R().vars.clear();
}

// The raw pointer carries no ownership; use GetItemShared to keep an item beyond its package.
PackageItem* UIPackage::GetItem(const std::string& itemId) const {
    return GetItemShared(itemId).get();
}

PackageItem* UIPackage::GetItemByName(const std::string& itemName) const {
    return GetItemSharedByName(itemName).get();
}

std::shared_ptr<PackageItem> UIPackage::GetItemShared(const std::string& itemId) const {
    auto it = byId_.find(itemId);
    return it == byId_.end() ? nullptr : it->second;
}

std::shared_ptr<PackageItem> UIPackage::GetItemSharedByName(const std::string& itemName) const {
    auto it = byName_.find(itemName);
    return it == byName_.end() ? nullptr : it->second;
}

std::shared_ptr<NTexture> UIPackage::GetItemAsset(PackageItem& item) {
    if (item.type != PackageItemType::Image) return nullptr;
    if (!item.texture_) {
        auto tex = std::make_shared<NTexture>();
        tex->width = item.width;
        tex->height = item.height;
        tex->region = Rect{item.image.drawRect[0], item.image.drawRect[1], item.image.drawRect[2],
                                   item.image.drawRect[3]};
        // The source holds two corners, while the last two values here are extents: 0.25, 0.5,
        // 0.75, 1 becomes 0.25, 0.5, 0.5, 0.5.
        tex->uvRect = Rect{item.image.uv[0], item.image.uv[1], item.image.uv[2] - item.image.uv[0],
                                   item.image.uv[3] - item.image.uv[1]};
        tex->rotated = item.image.rotated;
        // Must be stored before the loader runs: it may answer at once, and SetItemAsset would
        // otherwise create a second wrapper without this geometry. It also stops later calls from
        // asking again.
        item.texture_ = tex;
        if (loader_ && !disposed_) {
            std::string file = item.file.empty() ? item.id : item.file;
            std::string ext;
            // The extension keeps its dot: "a.b.png" gives "a.b" and ".png". Without a dot it is
            // empty.
            if (const auto dot = file.rfind('.'); dot != std::string::npos) {
                ext = file.substr(dot);
                file = file.substr(0, dot);
            }
            loader_(assetNamePrefix_ + file, ext, AssetType(item.type), item);
        }
    }
    return item.texture_;
}

// Items keep their wrappers, so GetItemAsset goes on returning the disposed one. Clearing the
// loader frees whatever it captured.
void UIPackage::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    for (auto& item : items_)
        if (item->texture_) item->texture_->Dispose();
    loader_ = nullptr;
}

}  // namespace stalwyn::ui
