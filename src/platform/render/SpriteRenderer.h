#pragma once
// Draws one sprite in the world at the node.
#include <memory>

#include "platform/engine/Sprite.h"
#include "platform/render/Renderer.h"

namespace stalwyn::render {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() : Renderer("SpriteRenderer") {}

    /// Null draws nothing.
    std::shared_ptr<engine::Sprite> sprite;
    /// Tint of the sprite.
    Color color{1, 1, 1, 1};

    /// A unit quad per texture pixel would need the sprite's import settings; the box is empty.
    Bounds bounds() const override { return EmptyBounds(); }
};

}  // namespace stalwyn::render
