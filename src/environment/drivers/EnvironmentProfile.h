#pragma once
// A look of a scene as a package carries it (kind envprofile): its name and the colours, lights,
// fog and sky tints of one ComEnvir. Parts and fields a profile leaves out keep the defaults of
// its queue: the base defaults for queue 0, the neutral overlay (every factor 1, fog off) above.
// Sky textures are not carried; a profile's sky has none of its own, so it takes the base's.
//
// The reader takes untrusted bytes: it bounds the size and nesting, refuses unknown keys and
// values out of range, and reports every fault as a std::runtime_error that starts with the file.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "environment/drivers/ComEnvir.h"
#include "platform/engine/Object.h"

namespace stalwyn::environment {

class EnvironmentProfile : public engine::Object {
public:
    static constexpr const char* kFormat = "stalwyn-envprofile";
    static constexpr int kVersion = 1;
    static constexpr size_t kMaxBytes = 64 * 1024;
    static constexpr int kMaxQueue = 16;
    /// Every number of a profile lies within plus or minus this.
    static constexpr double kMaxMagnitude = 1.0e6;

    EnvironmentProfile(std::string name, ComEnvir envir) : Object(std::move(name)), envir_(envir) {}

    const ComEnvir& envir() const { return envir_; }

    static std::shared_ptr<EnvironmentProfile> Parse(std::string_view text, const std::string& file);
    /// The profile as the text Parse reads back to the same profile.
    std::string ToJson() const;

    /// The asset decoder of the package loader: a profile, or null for bytes that are none.
    static std::shared_ptr<engine::Object> Decode(const std::string& location, std::span<const uint8_t> bytes);

private:
    ComEnvir envir_;
};

}  // namespace stalwyn::environment
