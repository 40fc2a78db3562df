/*
 * Loads one piece of content at a time, a texture or a component, and places it in the loader's
 * rectangle. A URL goes through LoadContent, which clears the old content and then picks the
 * package path or the overridable LoadExternal. An external load answers through the success or
 * failure callback, at once or later. The paths that install content end in UpdateLayout, which
 * works from sourceWidth and sourceHeight, so these are set first.
 */
#include "platform/ui/widgets/elements/GLoader.h"

#include <algorithm>

#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"

namespace stalwyn::ui {

std::shared_ptr<DisplayObject> GLoader::CreateDisplayObject() {
    holder_ = std::make_shared<Container>();
    holder_->opaque = true;
    return holder_;
}

void GLoader::setUrl(const std::string& url) {
    if (url_ == url) return;
    ClearContent();
    url_ = url;
    LoadContent();
}

void GLoader::LoadContent() {
    ClearContent();
    if (url_.empty() || isDisposed()) return;
    if (url_.rfind("ui://", 0) == 0)
        LoadFromPackage();
    else {
        ++externalLoads_;
        LoadExternal();
    }
}

void GLoader::LoadFromPackage() {
    PackageItem* raw = UIPackage::GetItemByURL(url_);
    if (!raw) return;
    auto pkg = raw->owner();
    if (!pkg) return;
    // Takes a shared handle of the item, which the object factory needs below; the raw pointer
    // only served to find the package and id.
    auto item = pkg->GetItemShared(raw->id);
    if (item->type == PackageItemType::Image) {
        texture_ = pkg->GetItemAsset(*item);
        externalTexture_ = false;
        sourceWidth = static_cast<float>(item->width);
        sourceHeight = static_cast<float>(item->height);
        UpdateLayout();
    } else if (item->type == PackageItemType::Component) {
        auto obj = std::dynamic_pointer_cast<GComponent>(UIObjectFactory::NewObject(item));
        if (!obj) return;
        component_ = obj;
        sourceWidth = obj->width();
        sourceHeight = obj->height();
        holder_->AddChild(obj->displayObject());
        UpdateLayout();
    }
}

void GLoader::LoadExternal() {
    onExternalLoadFailed();
}

// Does nothing here, because this class loads no external textures itself. An extension that loads
// them overrides this to release them.
void GLoader::FreeExternal(const std::shared_ptr<NTexture>& texture) {
    (void)texture;
}

void GLoader::onExternalLoadSuccess(std::shared_ptr<NTexture> texture) {
    // An answer may arrive after the loader was disposed; it is dropped then.
    if (isDisposed()) return;
    texture_ = std::move(texture);
    // Marks the texture so that ClearContent hands it to FreeExternal; package textures and those
    // given to setTexture are never handed over.
    externalTexture_ = true;
    if (texture_) {
        sourceWidth = static_cast<float>(texture_->width);
        sourceHeight = static_cast<float>(texture_->height);
    }
    UpdateLayout();
}

void GLoader::onExternalLoadFailed() {
    texture_.reset();
    externalTexture_ = false;
}

void GLoader::setTexture(std::shared_ptr<NTexture> texture) {
    ClearContent();
    // Forgets the URL, so setting the former one again loads it instead of being taken for no
    // change.
    url_.clear();
    texture_ = std::move(texture);
    externalTexture_ = false;
    if (texture_) {
        sourceWidth = static_cast<float>(texture_->width);
        sourceHeight = static_cast<float>(texture_->height);
    }
    UpdateLayout();
}

void GLoader::ClearContent() {
    // Must come before the reset, as FreeExternal needs the texture and the flag that tells where
    // it came from.
    if (texture_ && externalTexture_) FreeExternal(texture_);
    texture_.reset();
    externalTexture_ = false;
    if (component_) {
        component_->Dispose();
        component_.reset();
    }
    contentRect_ = Rect{0, 0, 0, 0};
}

// Scales the content by the fill mode, then aligns it. For 100x50 content in a 200x200 loader the
// factors are 2 and 4: Scale takes 2 and gives 200x100, ScaleNoBorder takes 4 and gives 400x200,
// and ScaleFree keeps both and gives 200x200. Centred, the 400 wide result starts at x = -100, so
// it overhangs both sides equally.
void GLoader::UpdateLayout() {
    if (!texture_ && !component_) return;
    float cw = sourceWidth, ch = sourceHeight;
    if (autoSize) {
        SetSize(cw, ch);
    } else if (fill != FillType::None && cw > 0 && ch > 0) {
        float sx = width() / cw, sy = height() / ch;
        switch (fill) {
            case FillType::Scale: sx = sy = std::min(sx, sy); break;
            case FillType::ScaleMatchHeight: sx = sy; break;
            case FillType::ScaleMatchWidth: sy = sx; break;
            case FillType::ScaleNoBorder: sx = sy = std::max(sx, sy); break;
            default: break;
        }
        cw *= sx;
        ch *= sy;
    }
    const float x = align == 1 ? (width() - cw) * 0.5f : align == 2 ? width() - cw : 0.0f;
    const float y = verticalAlign == 1 ? (height() - ch) * 0.5f : verticalAlign == 2 ? height() - ch : 0.0f;
    contentRect_ = Rect{x, y, cw, ch};
    if (component_) {
        component_->SetXY(x, y);
        // The component keeps its own size and is scaled to the computed one; the check avoids
        // dividing by zero.
        if (sourceWidth > 0 && sourceHeight > 0) component_->SetScale(cw / sourceWidth, ch / sourceHeight);
    }
}

void GLoader::HandleSizeChanged() {
    // With autoSize the content decides the size, so a size change set off by UpdateLayout does
    // not start another layout.
    if (!autoSize) UpdateLayout();
}

void GLoader::Setup_BeforeAdd(const ObjectData& d) {
    GObject::Setup_BeforeAdd(d);
    align = d.align;
    verticalAlign = d.valign;
    fill = d.fill <= 5 ? static_cast<FillType>(d.fill) : FillType::None;
    autoSize = d.autoSize;
    color = d.color;
    // Comes last because loading may lay the content out at once, using the alignment, fill and
    // autoSize set above.
    if (!d.url.empty()) setUrl(d.url);
}

void GLoader::Dispose() {
    if (isDisposed()) return;
    // Runs before the base class marks the end of the object, while an extension's FreeExternal
    // can still be reached.
    ClearContent();
    GObject::Dispose();
}

}  // namespace stalwyn::ui
