#pragma once
// Which track kinds the quality settings may switch off: each post-effect family's track kind and
// the quality key that holds it. A track is gated only when its kind is exactly one of these
// (a kind of another name is not, however alike).
#include <optional>
#include <string_view>

namespace stalwyn {

class PostEffectGate {
public:
    /// The quality key of a gated kind, or none.
    static std::optional<std::string_view> QualityKeyOf(std::string_view kindName);
};

}  // namespace stalwyn
