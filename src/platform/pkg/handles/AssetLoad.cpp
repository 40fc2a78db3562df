/*
 * Turns one asset's bundle bytes into an engine object, or into a raw byte copy. Starting,
 * updating and blocking loads all go through one step that waits for every bundle, finds the asset
 * in the first one and builds it. Decoding is a static routine chosen by asset kind, shared with
 * the entry points that test or read bytes without a load. Some kinds rely on decoders that other
 * code must register beforehand. Decoders report bad bytes by throwing, and the load turns that
 * into a failed status.
 */
#include "platform/pkg/handles/AssetLoad.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "platform/device/Console.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/pkg/handles/TextAsset.h"
#include "platform/render/ShaderVariantCollection.h"
#include "platform/reflect/DataAssetJson.h"
#include "platform/reflect/NodeTreePlan.h"

namespace stalwyn::pkg {

// The list must hold at least the asset's own bundle, and at index 0, because the bytes are looked
// up only there; the others just have to load.
AssetLoad::AssetLoad(AssetEntry entry, Purpose purpose,
                     std::vector<std::shared_ptr<BundleLoad>> bundles)
    : entry_(std::move(entry)),
      location_(entry_.location),
      purpose_(purpose),
      bundles_(std::move(bundles)) {}

// Makes a load that is already known to fail. The error must not be empty: it is what keeps the
// load from advancing without bundles, and it is reported only when the load starts or is forced.
AssetLoad::AssetLoad(std::string location, Purpose purpose, std::string error)
    : location_(std::move(location)), purpose_(purpose), startError_(std::move(error)) {}

void AssetLoad::InternalStart() {
    if (!startError_.empty()) {
        Fail(startError_);
        return;
    }
    Advance(false);
}

void AssetLoad::InternalUpdate() {
    Advance(false);
}

void AssetLoad::LoadNow() {
    if (isDone()) return;
    // This path does not pass through InternalStart, so it has to test the start error itself.
    if (!startError_.empty()) {
        Fail(startError_);
        return;
    }
    Advance(true);
}

// With blocking set, each bundle is loaded to its end in turn; otherwise each gets one update and
// the load may return unfinished.
void AssetLoad::Advance(bool blocking) {
    if (isDone()) return;
    bool allDone = true;
    float done = 0;
    for (auto& b : bundles_) {
        if (blocking)
            b->LoadNow();
        else
            b->Update();
        if (!b->isDone()) {
            allDone = false;
            continue;
        }
        done += 1;
        // One failed bundle, dependency or not, fails the asset with that bundle's error, and the
        // references to all bundles are dropped.
        if (!b->succeeded()) {
            Fail(b->error());
            bundles_.clear();
            return;
        }
    }
    // The extra 1 leaves a share for decoding: with two bundles, one done gives 1/3 and both give
    // 2/3.
    if (!bundles_.empty()) SetProgress(done / static_cast<float>(bundles_.size() + 1));
    if (!allDone) return;
    // The asset's own bundle comes first.
    const BundleArchive& own = *bundles_.front()->archive();
    if (!own.Contains(entry_.location)) {
        Fail("bundle " + bundles_.front()->entry().file + " does not hold " + entry_.location);
        return;
    }
    try {
        Build(own);
    } catch (const std::exception& e) {
        // Bytes a reader refuses are the author's to mend: the console hears which asset, where
        // in it and why, once for every handle this load serves.
        std::string error = e.what();
        // Readers that already put the location first keep their message, so it is not named
        // twice.
        if (!error.starts_with(entry_.location)) error = entry_.location + ": " + error;
        engine::Console::LogError("[Package] " + error);
        Fail(std::move(error));
    }
}

// Copies the bytes, so the result does not depend on the archive staying loaded.
std::vector<uint8_t> AssetLoad::Bytes(const BundleArchive& archive) const {
    auto span = archive.Bytes(entry_.location);
    return std::vector<uint8_t>(span.begin(), span.end());
}

namespace {
// "assets/res/ui/main" gives "main"; a location without a slash is returned whole.
std::string LastSegment(const std::string& location) {
    const size_t slash = location.rfind('/');
    return slash == std::string::npos ? location : location.substr(slash + 1);
}

/// A picture's bytes as a texture named after the location's last segment; bytes that are no
/// picture fail the load.
std::shared_ptr<engine::Texture2D> DecodeTexture(const std::string& location, std::span<const uint8_t> bytes) {
    auto texture = std::make_shared<engine::Texture2D>(0, 0);
    if (!texture->LoadImage(bytes)) throw std::runtime_error(location + " is no PNG or JPEG picture");
    texture->setName(LastSegment(location));
    return texture;
}

std::vector<AssetLoad::RawDecoder>& RawDecoders() {
    static std::vector<AssetLoad::RawDecoder> decoders;
    return decoders;
}
}  // namespace

AssetLoad::RawDecoder& NavMeshDecoder() {
    static AssetLoad::RawDecoder decoder = nullptr;
    return decoder;
}

void AssetLoad::SetNavMeshDecoder(RawDecoder decoder) {
    NavMeshDecoder() = decoder;
}

namespace {
AssetLoad::RawDecoder& AnimClipDecoder() {
    static AssetLoad::RawDecoder decoder = nullptr;
    return decoder;
}
}  // namespace

void AssetLoad::SetAnimClipDecoder(RawDecoder decoder) { AnimClipDecoder() = decoder; }

namespace {
AssetLoad::RawDecoder& EnvProfileDecoder() {
    static AssetLoad::RawDecoder decoder = nullptr;
    return decoder;
}
}  // namespace

void AssetLoad::SetEnvProfileDecoder(RawDecoder decoder) { EnvProfileDecoder() = decoder; }

namespace {
AssetLoad::RawDecoder& TimelineDecoder() {
    static AssetLoad::RawDecoder decoder = nullptr;
    return decoder;
}
}  // namespace

void AssetLoad::SetTimelineDecoder(RawDecoder decoder) { TimelineDecoder() = decoder; }

namespace {
AssetLoad::RawDecoder& EnvLightDecoder() {
    static AssetLoad::RawDecoder decoder = nullptr;
    return decoder;
}
}  // namespace

void AssetLoad::SetEnvLightDecoder(RawDecoder decoder) { EnvLightDecoder() = decoder; }

namespace {
AssetLoad::RawDecoder& StoryDecoder() {
    static AssetLoad::RawDecoder decoder = nullptr;
    return decoder;
}
}  // namespace

void AssetLoad::SetStoryDecoder(RawDecoder decoder) { StoryDecoder() = decoder; }

// Null and already registered decoders are ignored. Registration order matters, because raw assets
// take the first decoder that accepts them.
void AssetLoad::AddRawDecoder(RawDecoder decoder) {
    auto& decoders = RawDecoders();
    if (decoder && std::find(decoders.begin(), decoders.end(), decoder) == decoders.end())
        decoders.push_back(decoder);
}

void AssetLoad::Build(const BundleArchive& archive) {
    // Tested before the kind, so any asset, even a scene, can be read as a raw file.
    if (purpose_ == Purpose::RawFile) {
        raw_ = Bytes(archive);
        Succeed();
        return;
    }
    if (entry_.kind == AssetKind::Scene) {
        Fail(entry_.location + " is a scene; load it as a scene");
        return;
    }
    // Results go straight into the members, so whatever was made before a throw is still released
    // by Destroy.
    Decode(entry_, archive.Bytes(entry_.location), asset_, spriteTexture_);
    Succeed();
}

void AssetLoad::Decode(const AssetEntry& entry, std::span<const uint8_t> bytes,
                       std::shared_ptr<engine::Object>& asset,
                       std::shared_ptr<engine::Object>& spriteTexture) {
    const std::string& location = entry.location;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Expects the asset to be null on entry. A decoder that was never set ends in the same error
    // as one that refuses the bytes.
    auto decodeWith = [&](RawDecoder decoder, const char* what) {
        if (decoder) asset = decoder(location, bytes);
        if (!asset) throw std::runtime_error(location + " is no " + what);
    };
    switch (entry.kind) {
        case AssetKind::Template:
            asset = std::make_shared<TemplateAsset>(location, reflect::NodeTreePlan::Parse(text, location));
            break;
        // Only checks that the text parses and leaves the asset null. Build turns scenes away
        // earlier, so this serves Check and Read.
        case AssetKind::Scene:
            // Scenes load through scene loads; what a scene load reads is its node tree.
            (void)reflect::NodeTreePlan::Parse(text, location);
            break;
        case AssetKind::Raw:
            for (RawDecoder decoder : RawDecoders()) {
                asset = decoder(location, bytes);
                if (asset) break;
            }
            // Bytes that no decoder claims become a text asset, so an unknown raw format is not an
            // error.
            if (!asset) asset = std::make_shared<TextAsset>(location, std::vector<uint8_t>(bytes.begin(), bytes.end()));
            break;
        case AssetKind::Text:
            asset = std::make_shared<TextAsset>(location, std::vector<uint8_t>(bytes.begin(), bytes.end()));
            break;
        case AssetKind::Texture:
            asset = DecodeTexture(location, bytes);
            break;
        case AssetKind::Sprite: {
            auto texture = DecodeTexture(location, bytes);
            // Stored before the sprite is made, so the texture can still be destroyed if that step
            // throws.
            spriteTexture = texture;
            asset = std::make_shared<engine::Sprite>(LastSegment(location), std::move(texture));
            break;
        }
        case AssetKind::NavMesh: decodeWith(NavMeshDecoder(), "navigation mesh"); break;
        case AssetKind::AnimClip: decodeWith(AnimClipDecoder(), "animation clip"); break;
        case AssetKind::EnvProfile: decodeWith(EnvProfileDecoder(), "environment profile"); break;
        case AssetKind::EnvLight: decodeWith(EnvLightDecoder(), "environment-light preset list"); break;
        case AssetKind::Story: decodeWith(StoryDecoder(), "story description"); break;
        case AssetKind::Timeline: decodeWith(TimelineDecoder(), "sequence"); break;
        case AssetKind::ShaderVariants:
            asset = render::ShaderVariantCollection::Parse(text, location);
            break;
        case AssetKind::DataAsset:
            asset = reflect::DataAssetJson::Parse(text, location);
            break;
    }
}

// A trial decode: it throws what the decoder throws and keeps nothing, destroying the objects on
// both paths.
void AssetLoad::Check(const AssetEntry& entry, std::span<const uint8_t> bytes) {
    std::shared_ptr<engine::Object> asset, spriteTexture;
    try {
        Decode(entry, bytes, asset, spriteTexture);
    } catch (...) {
        if (asset) engine::Object::DestroyImmediate(asset);
        if (spriteTexture) engine::Object::DestroyImmediate(spriteTexture);
        throw;
    }
    if (asset) engine::Object::DestroyImmediate(asset);
    if (spriteTexture) engine::Object::DestroyImmediate(spriteTexture);
}

// Decodes without a load's status or console message: errors reach the caller as exceptions, and a
// scene yields null.
std::shared_ptr<engine::Object> AssetLoad::Read(const AssetEntry& entry,
                                               std::span<const uint8_t> bytes) {
    std::shared_ptr<engine::Object> asset, spriteTexture;
    Decode(entry, bytes, asset, spriteTexture);
    return asset;
}

void AssetLoad::Destroy() {
    // Makes repeated calls harmless.
    if (destroyed_) return;
    destroyed_ = true;
    // A load still running must end as failed before its bundles go, so that it is not left
    // pending.
    if (!isDone()) Fail(location_ + ": unloaded before it finished loading");
    // The sprite goes before the texture it was made from.
    if (asset_) engine::Object::DestroyImmediate(asset_);
    asset_.reset();
    if (spriteTexture_) engine::Object::DestroyImmediate(spriteTexture_);
    spriteTexture_.reset();
    raw_.clear();
    bundles_.clear();
    // Runs last, when the asset, raw bytes and bundle references are already gone.
    OnDestroy();
}

}  // namespace stalwyn::pkg
