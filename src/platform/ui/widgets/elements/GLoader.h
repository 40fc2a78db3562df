#pragma once
// Shows what a URL names: a package image or component ("ui://..."), or anything else through
// LoadExternal, which an extension overrides (web images, asset textures). Content is aligned and
// filled inside the loader's rectangle, or sizes the loader when autoSize is on.
#include <memory>
#include <string>

#include "platform/ui/display/Container.h"
#include "platform/ui/package/NTexture.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

class GComponent;

class GLoader : public GObject {
public:
    enum class FillType : uint8_t { None = 0, Scale = 1, ScaleMatchHeight = 2, ScaleMatchWidth = 3, ScaleFree = 4, ScaleNoBorder = 5 };

    const std::string& url() const { return url_; }
    /// Frees the current content and loads the new one; the same URL changes nothing.
    void setUrl(const std::string& url);
    const std::string& icon() const { return url_; }
    void setIcon(const std::string& url) { setUrl(url); }

    uint8_t align = 0, verticalAlign = 0;
    FillType fill = FillType::None;
    bool autoSize = false;
    Rgba color = 0xFFFFFFFF;
    bool showErrorSign = false;
    /// Nine-slice grid (x, y, width, height) of the content in its own pixels, and whether the
    /// content is scaled by it.
    Rect scale9GridRaw{0, 0, 0, 0};
    bool scale9Enabled = false;

    /// The texture shown (package image or external), or null.
    const std::shared_ptr<NTexture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<NTexture> texture);
    /// The component shown for a component URL, or null.
    const std::shared_ptr<GComponent>& component() const { return component_; }
    /// The display object that shows the content.
    const std::shared_ptr<Container>& content() const { return holder_; }
    /// Where the content sits inside the loader.
    Rect contentRect() const { return contentRect_; }
    /// Calls made to LoadExternal since creation (tests, diagnostics).
    int externalLoads() const { return externalLoads_; }

    void Setup_BeforeAdd(const ObjectData& data) override;
    void Dispose() override;

protected:
    std::shared_ptr<DisplayObject> CreateDisplayObject() override;
    void HandleSizeChanged() override;

    /// Loads a URL that is not a package URL. The toolkit's own form knows no external source and
    /// reports a failure; extensions load and answer with onExternalLoadSuccess or
    /// onExternalLoadFailed, now or later.
    virtual void LoadExternal();
    /// Gives back an external texture when the content changes or the loader goes.
    virtual void FreeExternal(const std::shared_ptr<NTexture>& texture);
    void onExternalLoadSuccess(std::shared_ptr<NTexture> texture);
    void onExternalLoadFailed();

    void LoadContent();
    void ClearContent();
    void UpdateLayout();

private:
    void LoadFromPackage();
    std::string url_;
    std::shared_ptr<Container> holder_;
    std::shared_ptr<NTexture> texture_;
    bool externalTexture_ = false;
    std::shared_ptr<GComponent> component_;
    Rect contentRect_{0, 0, 0, 0};
    int externalLoads_ = 0;
};

}  // namespace stalwyn::ui
