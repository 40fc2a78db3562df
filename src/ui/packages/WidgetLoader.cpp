/*
 * Loads an image from the web cache, the asset package or an atlas package and hands it to the
 * base loader as a texture. A load takes a new version number and frees the image on show before
 * it starts. Its callback holds a weak pointer and that version, and gives back what it was handed
 * when either is out of date. What the shown image rests on is kept as a package name, an asset
 * handle or a web texture, which FreeExternal and Dispose empty.
 */
#include "ui/packages/WidgetLoader.h"

#include "assets/package/ResourceLoader.h"
#include "core/log/Log.h"
#include "net/http/HttpImageUtils.h"
#include "platform/engine/Object.h"
#include "platform/engine/Texture2D.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"
#include "ui/WidgetManager.h"
#include "ui/packages/AssetLocation.h"

namespace stalwyn {

namespace {
constexpr const char* kTag = "WidgetLoader";
}

void WidgetLoader::Register() {
    ui::UIObjectFactory::SetLoaderExtension([] { return std::make_shared<WidgetLoader>(); });
}

void WidgetLoader::Unregister() {
    ui::UIObjectFactory::SetLoaderExtension(nullptr);
}

bool WidgetLoader::IsLoadVersionValid(int loadVersion) const {
    // Dispose raises the version as well, so a load begun before it stays stale even after a later
    // load has cleared _disposed.
    return !_disposed && loadVersion == _loadVersion && !isDisposed();
}

void WidgetLoader::ReleaseHandler() {
    if (_handler) {
        // The field is emptied before the release, so a nested call finds nothing and cannot
        // release the same handle twice.
        HandlePtr handle = std::move(_handler);
        _handler.reset();
        handle->Release();
    }
}

void WidgetLoader::ReleasePackageRef() {
    if (pkgName.empty()) return;
    const std::string name = std::move(pkgName);
    pkgName.clear();
    WidgetManager::ReducePackageRef(name);
}

void WidgetLoader::Subscribe(const std::shared_ptr<ui::NTexture>& texture) {
    // Membership in this set decides whether the release listener still acts; FreeExternal removes
    // the texture first when the loader itself lets go.
    subscribed_.insert(texture.get());
    std::weak_ptr<WidgetLoader> weak = Self();
    texture->AddReleaseListener([weak](ui::NTexture* released) {
        auto self = weak.lock();
        if (!self || self->subscribed_.count(released) == 0) return;
        // The toolkit keeps no owner of the wrapper here; free what stands behind it.
        self->subscribed_.erase(released);
        // Null skips the wrapper part: the wrapper is already being released, and only the package
        // reference, handle or web texture remains to be given back.
        self->FreeExternal(nullptr);
    });
}

void WidgetLoader::LoadExternal() {
    _disposed = false;
    const int version = ++_loadVersion;
    // Must come before the new load, because it empties the same fields that the load's callback
    // fills.
    FreeExternal(texture());
    const std::string& address = url();
    std::weak_ptr<WidgetLoader> weak = Self();
    // Prefixes are matched by case: "assets/icon.png" is not taken as an asset path and goes to
    // the atlas lookup.
    if (address.starts_with("http") || address.starts_with("local")) {
        NetWork::HTTP::HttpImageUtils::LoadTextureFromFile(
            address, [weak, version](const std::shared_ptr<engine::Texture2D>& tex) {
                if (auto self = weak.lock()) self->LoadTextureByWebCallBack(tex, version);
                else if (tex) engine::Object::DestroyImmediate(tex);
            });
    } else if (address.starts_with("Assets/")) {
        ResourceLoader::LoadAssetAsync<engine::Texture2D>(
            AssetLocationOf(address), [weak, version](std::shared_ptr<engine::Texture2D> tex, HandlePtr handle) {
                if (auto self = weak.lock()) self->LoadTextureCallBack(std::move(tex), std::move(handle), version, nullptr);
                else if (handle) handle->Release();
            });
    } else {
        LoadFromAtlas(version);
    }
}

void WidgetLoader::LoadFromAtlas(int loadVersion) {
    const auto itemUrl = WidgetManager::GetAtlasUrl(url());
    if (!itemUrl) return;
    const std::string packageName = WidgetManager::PackageNameOfItemUrl(*itemUrl);
    if (packageName.empty()) {
        // No package part (the id form): nothing can be referenced, so nothing is shown.
        Log::LogError(kTag, "Atlas entry '" + url() + "' names no package: " + *itemUrl);
        onExternalLoadFailed();
        return;
    }
    std::weak_ptr<WidgetLoader> weak = Self();
    // The callback owns one package reference from here on, and every way out must either give it
    // back or leave it in pkgName.
    WidgetManager::AddPackageRefAsync(packageName, [weak, loadVersion, packageName, itemUrl = *itemUrl] {
        auto self = weak.lock();
        if (!self || !self->IsLoadVersionValid(loadVersion)) {
            // Uses the captured name, since the loader may be gone or its pkgName may belong to a
            // newer load.
            WidgetManager::ReducePackageRef(packageName);
            return;
        }
        ui::PackageItem* raw = ui::UIPackage::GetItemByURL(itemUrl);
        auto package = raw ? raw->owner() : nullptr;
        if (!raw || !package) {
            WidgetManager::ReducePackageRef(packageName);
            self->onExternalLoadFailed();
            return;
        }
        // Set before LoadAtlasCallBack, whose failure paths give the reference back through
        // pkgName.
        self->pkgName = packageName;
        auto texture = package->GetItemAsset(*raw);
        self->LoadAtlasCallBack(std::move(texture), loadVersion);
    });
}

void WidgetLoader::LoadAtlasCallBack(std::shared_ptr<ui::NTexture> tex, int loadVersion) {
    if (!IsLoadVersionValid(loadVersion)) {
        ReleasePackageRef();
        return;
    }
    if (tex) {
        Subscribe(tex);
        onExternalLoadSuccess(std::move(tex));
    } else {
        ReleasePackageRef();
        onExternalLoadFailed();
    }
}

void WidgetLoader::LoadTextureByWebCallBack(std::shared_ptr<engine::Texture2D> tex, int loadVersion) {
    if (!IsLoadVersionValid(loadVersion)) {
        if (tex) engine::Object::DestroyImmediate(tex);
        return;
    }
    if (!tex) {
        onExternalLoadFailed();
        return;
    }
    auto wrapper = std::make_shared<ui::NTexture>(tex);
    // Marks the wrapper as made here, so that FreeExternal disposes it; atlas textures come from
    // their package and are never entered.
    ownWrappers_.insert(wrapper.get());
    Subscribe(wrapper);
    // Stored before success is reported, so a free set off from there already finds the texture to
    // destroy.
    webTexture2D = std::move(tex);
    onExternalLoadSuccess(std::move(wrapper));
}

void WidgetLoader::LoadTextureCallBack(std::shared_ptr<engine::Texture2D> tex, HandlePtr assetHandle, int loadVersion,
                                       std::function<void()> cb) {
    if (!IsLoadVersionValid(loadVersion)) {
        if (assetHandle) assetHandle->Release();
        return;
    }
    if (!tex) {
        // A handle can arrive without a texture and still has to be released.
        if (assetHandle) assetHandle->Release();
        onExternalLoadFailed();
        return;
    }
    _handler = std::move(assetHandle);
    auto wrapper = std::make_shared<ui::NTexture>(std::move(tex));
    ownWrappers_.insert(wrapper.get());
    Subscribe(wrapper);
    onExternalLoadSuccess(std::move(wrapper));
    if (cb) cb();
}

// Takes the asset package route whatever the path starts with, and does not set url(). It shares
// the version counter with LoadExternal, so whichever of the two was called last wins.
void WidgetLoader::SetSingleImg(const std::string& assetPath, std::function<void()> cb) {
    _disposed = false;
    const int version = ++_loadVersion;
    FreeExternal(texture());
    std::weak_ptr<WidgetLoader> weak = Self();
    ResourceLoader::LoadAssetAsync<engine::Texture2D>(
        AssetLocationOf(assetPath),
        [weak, version, cb = std::move(cb)](std::shared_ptr<engine::Texture2D> tex, HandlePtr handle) {
            if (auto self = weak.lock()) self->LoadTextureCallBack(std::move(tex), std::move(handle), version, cb);
            else if (handle) handle->Release();
        });
}

void WidgetLoader::FreeExternal(const std::shared_ptr<ui::NTexture>& texture) {
    if (texture) {
        // Unsubscribed before Dispose, so a release listener run by it finds no entry and does not
        // enter FreeExternal again.
        subscribed_.erase(texture.get());
        if (ownWrappers_.erase(texture.get()) != 0 && !texture->isDisposed()) texture->Dispose();
    }
    if (!pkgName.empty()) {
        // An atlas image rests on its package reference alone, so there is no handle or web
        // texture left to free.
        ReleasePackageRef();
        return;
    }
    ReleaseHandler();
    if (webTexture2D) {
        auto tex = std::move(webTexture2D);
        webTexture2D.reset();
        // The texture may have been destroyed by now, so it is destroyed only while still alive.
        if (engine::IsAlive(tex)) engine::Object::DestroyImmediate(tex);
    }
}

void WidgetLoader::Dispose() {
    if (isDisposed()) return;
    _disposed = true;
    // Makes loads still under way stale, so their callbacks only give back what they bring.
    ++_loadVersion;
    ReleasePackageRef();
    ReleaseHandler();
    if (webTexture2D) {
        auto tex = std::move(webTexture2D);
        webTexture2D.reset();
        if (engine::IsAlive(tex)) engine::Object::DestroyImmediate(tex);
    }
    // Runs last, when the fields are already empty, so a FreeExternal call from the base would
    // give nothing back twice.
    GLoader::Dispose();
}

}  // namespace stalwyn
