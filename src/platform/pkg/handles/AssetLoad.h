#pragma once
// The load behind asset and raw-file handles: waits for the bundles an asset needs (its own and
// those of its dependencies), then builds the asset object on the main thread. One load serves
// every handle of the same asset; it counts the handles that hold it, and the package unloads it
// once none does and unused assets are swept.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/pkg/bundles/BundleLoad.h"
#include "platform/pkg/manifest/PackageManifest.h"
#include "platform/pkg/operations/PackageOperation.h"

namespace stalwyn::pkg {

class AssetLoad : public PackageOperation {
public:
    enum class Purpose { Asset, RawFile, Scene };

    AssetLoad(AssetEntry entry, Purpose purpose, std::vector<std::shared_ptr<BundleLoad>> bundles);
    /// A load that fails as soon as it starts (unknown location, package not ready).
    AssetLoad(std::string location, Purpose purpose, std::string error);

    /// Turns the bytes of a raw asset into an object of its own kind (a sound file into an audio
    /// clip), or returns null to leave it a TextAsset; throwing fails the load. Decoders are
    /// tried in the order added; adding one twice adds it once. Add them before loads run.
    using RawDecoder = std::shared_ptr<engine::Object> (*)(const std::string& location,
                                                           std::span<const uint8_t> bytes);
    static void AddRawDecoder(RawDecoder decoder);
    /// The decoder of navigation-mesh assets (kind navmesh), set by the navigation layer; without
    /// one, or when it returns null, such a load fails.
    static void SetNavMeshDecoder(RawDecoder decoder);
    /// The decoder of animation clips (kind animclip), set by the animation library; without one,
    /// or when it returns null, such a load fails.
    static void SetAnimClipDecoder(RawDecoder decoder);
    /// The decoder of sequences (kind timeline), set by the timeline library; without one, or
    /// when it returns null, such a load fails.
    static void SetTimelineDecoder(RawDecoder decoder);
    /// The decoder of environment profiles (kind envprofile), set by the environment layer;
    /// without one, or when it returns null, such a load fails.
    static void SetEnvProfileDecoder(RawDecoder decoder);
    /// The decoder of environment-light presets (kind envlight), set by the environment layer;
    /// without one, or when it returns null, such a load fails.
    static void SetEnvLightDecoder(RawDecoder decoder);
    /// The decoder of story descriptions (kind story), set by the sequence layer; without one,
    /// or when it returns null, such a load fails.
    static void SetStoryDecoder(RawDecoder decoder);

    /// Reads `bytes` as an asset of `entry`'s kind with the readers a load uses (those installed
    /// at the time), and drops the result; throws what such a load would fail with. The packer
    /// runs it over every asset, so a package never carries what the client would refuse.
    static void Check(const AssetEntry& entry, std::span<const uint8_t> bytes);
    /// Reads `bytes` as Check does and hands the object over (a sprite holds its texture); null
    /// for a scene. Throws what such a load would fail with.
    static std::shared_ptr<engine::Object> Read(const AssetEntry& entry,
                                                std::span<const uint8_t> bytes);

    const std::string& location() const { return location_; }
    Purpose purpose() const { return purpose_; }

    /// Asset purpose: the asset, once succeeded and until unloaded.
    const std::shared_ptr<engine::Object>& asset() const { return asset_; }
    /// Raw-file purpose: the file's bytes.
    const std::vector<uint8_t>& rawData() const { return raw_; }

    int references() const { return references_; }
    void Retain() { ++references_; }
    void Unretain() {
        if (references_ > 0) --references_;
    }

    /// Unloads: the asset object is destroyed (holders see it dead), a running load fails and the
    /// bundles are let go. Handles of this load are no longer valid.
    void Destroy();
    bool destroyed() const { return destroyed_; }

    /// Completes a load that has not finished, blocking the caller (synchronous loads).
    void LoadNow();

protected:
    void InternalStart() override;
    void InternalUpdate() override;
    /// Builds the result once every bundle is in; calls Succeed or Fail.
    virtual void Build(const BundleArchive& archive);
    virtual void OnDestroy() {}

    const AssetEntry& entry() const { return entry_; }
    /// The object an asset of `entry`'s kind reads as (a sprite also gives its texture); throws.
    static void Decode(const AssetEntry& entry, std::span<const uint8_t> bytes,
                       std::shared_ptr<engine::Object>& asset,
                       std::shared_ptr<engine::Object>& spriteTexture);
    /// Bytes of this asset in its bundle.
    std::vector<uint8_t> Bytes(const BundleArchive& archive) const;

private:
    void Advance(bool blocking);

    AssetEntry entry_;
    std::string location_;
    Purpose purpose_;
    std::vector<std::shared_ptr<BundleLoad>> bundles_;
    std::string startError_;
    std::shared_ptr<engine::Object> asset_;
    std::shared_ptr<engine::Object> spriteTexture_;  // the texture behind a sprite asset
    std::vector<uint8_t> raw_;
    int references_ = 0;
    bool destroyed_ = false;
};

}  // namespace stalwyn::pkg
