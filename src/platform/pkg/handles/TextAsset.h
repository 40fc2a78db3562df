#pragma once
// A loaded text or raw asset: its bytes, readable as text (Lua code, configuration files).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace stalwyn::pkg {

class TextAsset final : public engine::Object {
public:
    TextAsset(std::string name, std::vector<uint8_t> bytes)
        : Object(std::move(name)), bytes_(std::move(bytes)) {}

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace stalwyn::pkg
