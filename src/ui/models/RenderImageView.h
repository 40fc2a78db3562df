#pragma once
// The image display object a render image shows its texture in: a display object holding the
// toolkit texture over the render texture, and the render image it belongs to (kept alive while
// the image is shown; the render image lets go when it is disposed).
#include <memory>

#include "platform/ui/display/DisplayObject.h"
#include "platform/ui/package/NTexture.h"

namespace stalwyn {

class WidgetRenderImage;

class RenderImageView : public ui::DisplayObject {
public:
    std::shared_ptr<ui::NTexture> texture;
    std::shared_ptr<WidgetRenderImage> owner;
};

}  // namespace stalwyn
