/*
 * Finds images in packages already held by the toolkit, asks for their textures and waits until
 * those are there. Items come from a URL or name, or from scanning a component's raw display list
 * for children with a given name prefix. Both ways end in one wait, polled through FrameTask and
 * bounded by a deadline. A callback means that the waiting is over, not that the image arrived: a
 * missing item, a failure and a timeout lead to it as well.
 */
#include "ui/preload/WidgetPreloadHelper.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "assets/package/FrameTask.h"
#include "core/log/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/package/ByteReader.h"
#include "platform/ui/package/UIPackage.h"

namespace stalwyn {

namespace {

constexpr uint8_t kLoaderType = 4;

// The url is filled for loader children only, and stays empty if their block for it is missing.
struct ChildInfo {
    uint8_t type = 0;
    std::string itemId, packageId, name, url;
};

/// Block 0 (and block 5 of a loader) of one display-list entry.
ChildInfo ReadChild(ui::ByteReader child) {
    ChildInfo info;
    // An entry without block 0 comes back with an empty name, which the caller skips.
    if (!child.Seek(0, 0)) return info;
    const size_t base = child.position();
    info.type = child.ReadByte();
    info.itemId = child.ReadText();
    info.packageId = child.ReadText();
    // The reading goes on at a fixed distance from the block's start, wherever the two texts above
    // ended. The id is read just to get past it to the name.
    child.setPosition(base + 5);
    child.ReadText();  // the child's id
    info.name = child.ReadText();
    // Seek moves the reader to another block, so this has to follow the reads from block 0.
    if (info.type == kLoaderType && child.Seek(0, 5)) info.url = child.ReadText();
    return info;
}

}  // namespace

// Exceptions must end here: the callers invoke it inside their own try blocks, whose handlers call
// the callback again, so one that threw would run twice.
void WidgetPreloadHelper::SafeInvoke(const Callback& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::LogError(kTag, std::string("Error invoking callback: ") + e.what());
    } catch (...) {
        Log::LogError(kTag, "Error invoking callback: unknown error");
    }
}

// Accepts null and other item types so that lookup results can be passed in untested. Comparing
// pointers keeps an image used by several children from being waited for more than once.
void WidgetPreloadHelper::AddPackageImageItem(std::vector<ui::PackageItem*>& result, ui::PackageItem* item) {
    if (!item || item->type != ui::PackageItemType::Image) return;
    if (std::find(result.begin(), result.end(), item) == result.end()) result.push_back(item);
}

// Looks at the component's direct children and does not descend into nested components. An
// unsuitable item gives an empty list. The pointers returned belong to their packages.
std::vector<ui::PackageItem*> WidgetPreloadHelper::FindDirectNamedBgImageItems(const ui::PackageItem* componentItem,
                                                                               const std::string& prefix) {
    std::vector<ui::PackageItem*> result;
    if (!componentItem || componentItem->type != ui::PackageItemType::Component || !componentItem->hasRawData()) return result;
    auto owner = componentItem->owner();
    if (!owner) return result;
    // The item's reader is a copy: the component's own read position never moves.
    ui::ByteReader data = componentItem->rawData();
    try {
        if (!data.Seek(0, 2)) return result;
        const uint16_t count = data.ReadUshort();
        for (uint16_t i = 0; i < count; ++i) {
            const uint16_t length = data.ReadUshort();
            // The slice confines ReadChild to one entry, and the loop relies on the reader then
            // standing at the next entry's length.
            const ChildInfo child = ReadChild(data.Slice(length));
            if (child.name.empty() || !child.name.starts_with(prefix)) continue;
            if (!child.itemId.empty()) {
                // An empty package id means the component's own package. An id the toolkit does
                // not know gives null, and the child is passed over.
                auto package = child.packageId.empty() ? owner : ui::UIPackage::GetById(child.packageId);
                if (package) AddPackageImageItem(result, package->GetItem(child.itemId));
            }
            if (child.type == kLoaderType && child.url.starts_with("ui://"))
                AddPackageImageItem(result, ui::UIPackage::GetItemByURL(child.url));
        }
    } catch (const ui::PackageFormatError& e) {
        // Images found before the damaged entry are still returned.
        Log::LogError(kTag, "Damaged display list in " + owner->name() + "/" + componentItem->name + ": " + e.what());
    }
    return result;
}

ui::PackageItem* WidgetPreloadHelper::GetPackageImageItemByUrl(const std::string& pkgName, const std::string& url) {
    if (url.empty()) return nullptr;
    ui::PackageItem* item = nullptr;
    if (url.starts_with("ui://")) {
        item = ui::UIPackage::GetItemByURL(url);
    } else if (auto package = ui::UIPackage::GetByName(pkgName)) {
        item = package->GetItemByName(url);
        if (!item) item = package->GetItem(url);
    }
    return item && item->type == ui::PackageItemType::Image ? item : nullptr;
}

// Reports through done on each path. Without an image or texture that happens before this method
// returns, otherwise from the frame task.
void WidgetPreloadHelper::PreloadPackageImageAsync(ui::PackageItem* imageItem, bool logError, std::function<void(bool)> done) {
    if (!imageItem || imageItem->type != ui::PackageItemType::Image) {
        done(false);
        return;
    }
    auto package = imageItem->owner();
    auto texture = package ? package->GetItemAsset(*imageItem) : nullptr;
    if (!texture) {
        done(false);
        return;
    }
    const double deadline = engine::Time::realtimeSinceStartup() + PreloadBgTextureTimeout;
    const std::string where = (package ? package->name() : std::string()) + "/" + imageItem->name;
    // Weak, so the wait does not keep the texture alive. If it is destroyed meanwhile, arrived()
    // stays false and the wait lasts until the deadline.
    std::weak_ptr<ui::NTexture> weak = texture;
    auto arrived = [weak] {
        auto t = weak.lock();
        return t && t->nativeTexture() != nullptr;
    };
    FrameTask::WaitUntil([arrived, deadline] { return arrived() || engine::Time::realtimeSinceStartup() >= deadline; },
                         [arrived, logError, where, done = std::move(done)] {
                             // Asked again because the wait also ends at the deadline; a texture
                             // that is there by then still counts as a success.
                             if (arrived()) {
                                 done(true);
                                 return;
                             }
                             if (logError) Log::LogError(kTag, "Preload bg texture timeout. " + where);
                             done(false);
                         });
}

void WidgetPreloadHelper::PreloadNamedBgAsync(const std::string& pkgName, const std::string& resName, Callback callback) {
    try {
        ui::PackageItem* item = nullptr;
        // An unknown package or resource leaves item null, which gives an empty image list and an
        // immediate callback.
        if (auto package = ui::UIPackage::GetByName(pkgName)) item = package->GetItemByName(resName);
        const auto images = FindDirectNamedBgImageItems(item, PreloadBgObjectName);
        if (images.empty()) {
            SafeInvoke(callback);
            return;
        }
        // Set to the full number before the first request, since a request may report at once.
        // With three images it goes 3, 2, 1, 0, and the callback runs at 0 whatever the single
        // results were.
        auto left = std::make_shared<size_t>(images.size());
        auto shared = std::make_shared<Callback>(std::move(callback));
        for (ui::PackageItem* image : images)
            PreloadPackageImageAsync(image, true, [left, shared](bool) {
                if (--*left == 0) SafeInvoke(*shared);
            });
    } catch (const std::exception& e) {
        Log::LogError(kTag, "Preload named bg failed. " + pkgName + "/" + resName + ", " + e.what());
        SafeInvoke(callback);
    }
}

void WidgetPreloadHelper::PreloadImageWithCallback(const std::string& pkgName, const std::string& resName,
                                                   const std::string& url, Callback callback) {
    try {
        // resName takes no part in the lookup; it appears in the error message below.
        ui::PackageItem* item = GetPackageImageItemByUrl(pkgName, url);
        if (!item) {
            SafeInvoke(callback);
            return;
        }
        auto shared = std::make_shared<Callback>(std::move(callback));
        PreloadPackageImageAsync(item, true, [shared](bool) { SafeInvoke(*shared); });
    } catch (const std::exception& e) {
        Log::LogError(kTag, "Preload image failed. " + pkgName + "/" + resName + ", url:" + url + ", " + e.what());
        SafeInvoke(callback);
    }
}

void WidgetPreloadHelper::PreloadImageSilent(const std::string& pkgName, const std::string& resName, const std::string& url) {
    (void)resName;
    try {
        // Passing false also silences the timeout message. The empty function is needed because
        // done is called without a test.
        if (ui::PackageItem* item = GetPackageImageItemByUrl(pkgName, url)) PreloadPackageImageAsync(item, false, [](bool) {});
    } catch (const std::exception&) {
        // The silent form reports nothing.
    }
}

}  // namespace stalwyn
