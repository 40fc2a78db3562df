#pragma once
// Waits for a window's full-screen backgrounds before the scripts show it: the direct children of
// a component whose names start with "img_bgFullScreen" are found in the component's raw package
// data (the component is never built), each of their images is loaded, and the callback runs once
// every texture has arrived or 5 seconds of real time have passed for it. One image by URL or name
// can be preloaded the same way. Takes no package references (the package must be loaded and
// referenced already) and keeps nothing. Main thread only.
#include <functional>
#include <string>
#include <vector>

namespace stalwyn::ui {
class PackageItem;
}

namespace stalwyn {

class WidgetPreloadHelper {
public:
    static constexpr const char* kTag = "WidgetPreloadHelper";
    static constexpr const char* PreloadBgObjectName = "img_bgFullScreen";
    static constexpr double PreloadBgTextureTimeout = 5.0;

    using Callback = std::function<void()>;

    /// Always calls back, at once when there is nothing to wait for.
    static void PreloadNamedBgAsync(const std::string& pkgName, const std::string& resName, Callback callback);
    static void PreloadImageWithCallback(const std::string& pkgName, const std::string& resName, const std::string& url,
                                         Callback callback);
    static void PreloadImageSilent(const std::string& pkgName, const std::string& resName, const std::string& url);

    /// An image item by "ui://" URL, or by name or id in `pkgName`; null otherwise.
    static ui::PackageItem* GetPackageImageItemByUrl(const std::string& pkgName, const std::string& url);
    /// The images of the direct children named with `prefix` (and, for loaders, of their "ui://"
    /// URL), each once, in first-seen order. A damaged display list ends the scan with what was
    /// found before it.
    static std::vector<ui::PackageItem*> FindDirectNamedBgImageItems(const ui::PackageItem* componentItem,
                                                                     const std::string& prefix);

private:
    /// Calls `done(arrived)` once the item's texture is there or the deadline passed.
    static void PreloadPackageImageAsync(ui::PackageItem* imageItem, bool logError, std::function<void(bool)> done);
    static void AddPackageImageItem(std::vector<ui::PackageItem*>& result, ui::PackageItem* item);
    static void SafeInvoke(const Callback& callback);
};

}  // namespace stalwyn
