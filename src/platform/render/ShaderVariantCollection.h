#pragma once
// A shader-variant collection: the shader variants (shader, pass, keyword set) a part of the game
// draws with, warmed ahead of use so that first use does not stall a frame compiling them.
//
// Warming compiles a variant into the renderer's program cache, which the renderers look up when
// they draw; a variant warmed through any collection is warm for all. Collections arrive in asset
// packages as documents of kind "shadervariants" (docs/CONTENT.md). Main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

namespace stalwyn::render {

struct ShaderVariant {
    std::string shader;
    std::string pass;
    /// Sorted, without duplicates: the same set in any order is the same variant.
    std::vector<std::string> keywords;
};

class ShaderVariantCollection final : public engine::Object {
public:
    /// Bounds of a collection document: it comes from downloaded content. A game's collections
    /// hold hundreds of variants, and the first stage's are warmed five a frame before the game
    /// starts, so a collection at the bound still warms in seconds.
    static constexpr size_t MaxBytes = size_t(2) << 20;
    static constexpr size_t MaxVariants = 4096;
    static constexpr size_t MaxKeywords = 64;
    static constexpr size_t MaxNameLength = 256;

    explicit ShaderVariantCollection(std::string name, std::vector<ShaderVariant> variants = {});

    /// Reads a collection document; `file` names it in errors and, without a "name" key, gives the
    /// collection its name (the last path segment). Throws reflect::ContentError.
    static std::shared_ptr<ShaderVariantCollection> Parse(std::string_view text, const std::string& file);

    int variantCount() const { return static_cast<int>(variants_.size()); }
    /// Variants of this collection warmed through it so far.
    int warmedVariantCount() const { return static_cast<int>(next_); }
    bool isWarmedUp() const { return next_ >= variants_.size(); }
    const std::vector<ShaderVariant>& variants() const { return variants_; }

    /// Warms the next `count` variants of the collection (at least one); true once every variant
    /// of it is warm.
    bool WarmUpProgressively(int count);
    /// Warms all that are left.
    void WarmUp() { WarmUpProgressively(variantCount()); }

    /// Whether the renderer's program cache holds the variant (keywords in any order).
    static bool IsVariantWarm(const std::string& shader, const std::string& pass, std::vector<std::string> keywords);
    /// Programs in the renderer's cache.
    static size_t warmProgramCount();
    /// Empties the program cache (the renderer's device was lost; tests).
    static void ClearProgramCache();

private:
    std::vector<ShaderVariant> variants_;
    size_t next_ = 0;
};

}  // namespace stalwyn::render
