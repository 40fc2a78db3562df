/*
 * Fills an image from its package item, then applies the settings of the placed object. The item
 * gives natural size, slicing, tiling and texture; the object data gives colour, flip and fill.
 */
#include "platform/ui/widgets/elements/GImage.h"

#include "platform/ui/package/UIPackage.h"

namespace stalwyn::ui {

void GImage::ConstructFromResource() {
    // Without an item the image keeps its defaults and has no texture or size from here.
    if (!packageItem) return;
    sourceWidth = static_cast<float>(packageItem->width);
    sourceHeight = static_cast<float>(packageItem->height);
    initWidth = sourceWidth;
    initHeight = sourceHeight;
    if (packageItem->image.hasScale9) {
        const auto& g = packageItem->image.scale9;
        scale9Grid = Rect{static_cast<float>(g[0]), static_cast<float>(g[1]), static_cast<float>(g[2]),
                                  static_cast<float>(g[3])};
    }
    scaleByTile = packageItem->image.scaleByTile;
    if (auto pkg = packageItem->owner()) texture = pkg->GetItemAsset(*packageItem);
    SetSize(sourceWidth, sourceHeight);
}

void GImage::Setup_BeforeAdd(const ObjectData& d) {
    GObject::Setup_BeforeAdd(d);
    color = d.color;
    // Flip values above 3 fall back to None.
    flip = d.flip <= 3 ? static_cast<FlipType>(d.flip) : FlipType::None;
    fillMethod = d.fillMethod;
    fillAmount = d.fillAmount;
}

}  // namespace stalwyn::ui
