#pragma once
// The system's loader: every loader the toolkit builds from a package once the extension is
// installed. URLs outside the toolkit's own "ui://" form load by prefix: "http", "https" and
// "local" through the image cache, "Assets/" through the resource facade, anything else as an
// image name of the atlas map, shown from its package while the loader holds one reference on
// that package. Each load carries a version; a completion of a superseded or disposed load frees
// what it brought and changes nothing else. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/ui/widgets/elements/GLoader.h"

namespace stalwyn::engine {
class Texture2D;
}
namespace stalwyn::pkg {
class AssetHandle;
}

namespace stalwyn {

class WidgetLoader : public ui::GLoader {
public:
    using Ptr = std::shared_ptr<WidgetLoader>;
    using HandlePtr = std::shared_ptr<pkg::AssetHandle>;

    /// Installs WidgetLoader as the toolkit's loader extension (game set-up; the scripts may call
    /// it too).
    static void Register();
    static void Unregister();

    /// Shows the texture at `assetPath` (through the resource facade); `cb` runs after a
    /// successful, still current load.
    void SetSingleImg(const std::string& assetPath, std::function<void()> cb);

    void Dispose() override;

    // Read by tests and diagnostics.
    const HandlePtr& handler() const { return _handler; }
    const std::shared_ptr<engine::Texture2D>& webTexture() const { return webTexture2D; }
    const std::string& heldPackage() const { return pkgName; }
    int loadVersion() const { return _loadVersion; }

protected:
    void LoadExternal() override;
    void FreeExternal(const std::shared_ptr<ui::NTexture>& texture) override;

    void LoadFromAtlas(int loadVersion);
    void LoadTextureByWebCallBack(std::shared_ptr<engine::Texture2D> tex, int loadVersion);
    void LoadTextureCallBack(std::shared_ptr<engine::Texture2D> tex, HandlePtr assetHandle, int loadVersion,
                             std::function<void()> cb);
    void LoadAtlasCallBack(std::shared_ptr<ui::NTexture> tex, int loadVersion);

private:
    bool IsLoadVersionValid(int loadVersion) const;
    void ReleaseHandler();
    /// Gives back the package reference held for an atlas image, when there is one.
    void ReleasePackageRef();
    /// FreeExternal hears the wrapper's release while it is subscribed.
    void Subscribe(const std::shared_ptr<ui::NTexture>& texture);
    std::shared_ptr<WidgetLoader> Self() { return std::static_pointer_cast<WidgetLoader>(shared_from_this()); }

    HandlePtr _handler;
    std::shared_ptr<engine::Texture2D> webTexture2D;
    std::string pkgName;
    int _loadVersion = 0;
    bool _disposed = false;
    /// Wrappers made here (web and asset textures); disposed when freed.
    std::unordered_set<const ui::NTexture*> ownWrappers_;
    std::unordered_set<const ui::NTexture*> subscribed_;
};

}  // namespace stalwyn
