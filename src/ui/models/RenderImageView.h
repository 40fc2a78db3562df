#pragma once
// The image display object a render image shows its texture in: a display object holding the
// toolkit texture over the render texture.
#include <memory>

#include "platform/ui/display/DisplayObject.h"
#include "platform/ui/package/NTexture.h"

namespace stalwyn {

class RenderImageView : public ui::DisplayObject {
public:
    std::shared_ptr<ui::NTexture> texture;
};

}  // namespace stalwyn
