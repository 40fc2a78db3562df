#pragma once
// A picture for the UI and 2-D renderers: a texture and the region of it the sprite shows.
#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Texture2D.h"

namespace stalwyn::engine {

class Sprite final : public Object {
public:
    /// The whole texture.
    Sprite(std::string name, std::shared_ptr<Texture2D> texture)
        : Object(std::move(name)), texture_(std::move(texture)) {}

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

private:
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace stalwyn::engine
