// Data-asset files from downloaded packages (the core dictionaries and curves, and material
// animations with their nested groups, slots, properties and lanes, baked skinning data with its
// clips): a bad file is a
// std::runtime_error naming it, never a crash or another error; a file that reads is a data
// object whose copy through the registry holds the same records, within the asset's bounds.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "FuzzCheck.h"
#include "character/effects/CharacterEffectsLua.h"
#include "character/effects/MaterialAnimationData.h"
#include "character/skinning/GpuSkinningAnimData.h"
#include "core/CoreTypes.h"
#include "platform/reflect/DataAssetJson.h"
#include "platform/reflect/ObjectCloner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stalwyn::RegisterCoreTypes();
    stalwyn::RegisterCharacterEffectTypes();
    stalwyn::GpuSkinning::RegisterGpuSkinningAnimDataType();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto asset = stalwyn::reflect::DataAssetJson::Parse(text, "fuzz.asset");
        FUZZ_CHECK(asset != nullptr);
        const auto copy = stalwyn::reflect::ObjectCloner::Clone(*asset);
        if (const auto* animation = dynamic_cast<const stalwyn::MaterialAnimationData*>(asset.get())) {
            const auto records = animation->GroupRecords();
            FUZZ_CHECK(records.size() <= stalwyn::MaterialAnimationData::kMaxGroups);
            const auto* cloned = dynamic_cast<const stalwyn::MaterialAnimationData*>(copy.get());
            FUZZ_CHECK(cloned != nullptr && cloned->GroupRecords().size() == records.size());
            for (const auto& group : records) {
                FUZZ_CHECK(group.Properties.size() <= stalwyn::MaterialAnimationData::kMaxProperties);
                for (const auto& slot : group.Properties)
                    FUZZ_CHECK(slot.Asset.Curves.Curves.size() <= stalwyn::MaterialAnimationData::kMaxLanes);
            }
        }
        if (const auto* baked = dynamic_cast<const stalwyn::GpuSkinning::GpuSkinningAnimData*>(asset.get())) {
            for (const auto& clip : baked->clips)
                FUZZ_CHECK(clip.frameRate > 0 && clip.startFrame >= 0 && clip.endFrame >= clip.startFrame);
            const auto* cloned = dynamic_cast<const stalwyn::GpuSkinning::GpuSkinningAnimData*>(copy.get());
            FUZZ_CHECK(cloned != nullptr && cloned->clips.size() == baked->clips.size());
        }
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("fuzz.asset"));
    }
    return 0;
}
