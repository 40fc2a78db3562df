#pragma once
// SkeletonDataAsset: the loadable asset of a 2D skeleton: its skeleton data and the import scale
// (skeleton units per scene unit's worth of pixels). Avatars divide their node scale by it.
// Packages carry it as a raw file (".skel", docs/CONTENT.md): a JSON object with "bones"; Register
// makes package loads of such files give this asset.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/ScriptableObject.h"
#include "platform/skeletal/SkeletonData.h"

namespace stalwyn::skeletal {

class SkeletonDataAsset : public engine::ScriptableObject {
public:
    SkeletonDataAsset(std::string name, std::shared_ptr<const SkeletonData> data, float scale)
        : ScriptableObject(std::move(name)), data_(std::move(data)), scale_(scale) {}

    const std::shared_ptr<const SkeletonData>& GetSkeletonData() const { return data_; }
    /// Positive; the JSON form's "scale" (default 0.01).
    float scale() const { return scale_; }

    /// Parses the JSON form (see SkeletonData::Parse; "scale" at the top level, above 0). The
    /// asset is named after the last path segment of `file` (without a ".skel.json" ending).
    /// Throws std::runtime_error.
    static std::shared_ptr<SkeletonDataAsset> FromJson(std::string_view json, const std::string& file);

    /// A JSON object with a "bones" key: what package loads take for skeleton data.
    static bool LooksLikeSkeleton(std::string_view text);
    /// Makes package loads of raw skeleton files give SkeletonDataAssets (a file that looks like
    /// one but is damaged fails its load with the reason). Idempotent; call before the first load.
    static void Register();

private:
    std::shared_ptr<const SkeletonData> data_;
    float scale_;
};

}  // namespace stalwyn::skeletal
