#pragma once
// A UI element that shows a texture as it is, without an atlas: typically a render target a
// camera draws into. It keeps the texture, the part of it shown (uvRect, in texture coordinates)
// and the tint; nothing is drawn headless.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::render {

class RawImage : public engine::Component {
public:
    RawImage() : Component("RawImage") {}

    /// A picture or a render target; none shows nothing.
    std::shared_ptr<engine::Object> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace stalwyn::render
