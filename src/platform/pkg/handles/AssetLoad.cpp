#include "platform/pkg/handles/AssetLoad.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/pkg/handles/TextAsset.h"
#include "platform/render/ShaderVariantCollection.h"
#include "platform/reflect/NodeTreePlan.h"

namespace stalwyn::pkg {

AssetLoad::AssetLoad(AssetEntry entry, Purpose purpose,
                     std::vector<std::shared_ptr<BundleLoad>> bundles)
    : entry_(std::move(entry)),
      location_(entry_.location),
      purpose_(purpose),
      bundles_(std::move(bundles)) {}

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
    if (!startError_.empty()) {
        Fail(startError_);
        return;
    }
    Advance(true);
}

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
        if (!b->succeeded()) {
            Fail(b->error());
            bundles_.clear();
            return;
        }
    }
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
        Fail(e.what());
    }
}

std::vector<uint8_t> AssetLoad::Bytes(const BundleArchive& archive) const {
    auto span = archive.Bytes(entry_.location);
    return std::vector<uint8_t>(span.begin(), span.end());
}

namespace {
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

void AssetLoad::AddRawDecoder(RawDecoder decoder) {
    auto& decoders = RawDecoders();
    if (decoder && std::find(decoders.begin(), decoders.end(), decoder) == decoders.end())
        decoders.push_back(decoder);
}

void AssetLoad::Build(const BundleArchive& archive) {
    if (purpose_ == Purpose::RawFile) {
        raw_ = Bytes(archive);
        Succeed();
        return;
    }
    switch (entry_.kind) {
        case AssetKind::Template: {
            auto span = archive.Bytes(entry_.location);
            std::string_view text(reinterpret_cast<const char*>(span.data()), span.size());
            asset_ = std::make_shared<TemplateAsset>(
                entry_.location, reflect::NodeTreePlan::Parse(text, entry_.location));
            break;
        }
        case AssetKind::Raw:
            for (RawDecoder decoder : RawDecoders()) {
                asset_ = decoder(entry_.location, archive.Bytes(entry_.location));
                if (asset_) break;
            }
            if (!asset_) asset_ = std::make_shared<TextAsset>(entry_.location, Bytes(archive));
            break;
        case AssetKind::Text:
            asset_ = std::make_shared<TextAsset>(entry_.location, Bytes(archive));
            break;
        case AssetKind::Texture:
            asset_ = DecodeTexture(entry_.location, archive.Bytes(entry_.location));
            break;
        case AssetKind::Sprite: {
            auto texture = DecodeTexture(entry_.location, archive.Bytes(entry_.location));
            spriteTexture_ = texture;
            asset_ = std::make_shared<engine::Sprite>(LastSegment(entry_.location), std::move(texture));
            break;
        }
        case AssetKind::NavMesh: {
            RawDecoder decoder = NavMeshDecoder();
            if (decoder) asset_ = decoder(entry_.location, archive.Bytes(entry_.location));
            if (!asset_) throw std::runtime_error(entry_.location + " is no navigation mesh");
            break;
        }
        case AssetKind::AnimClip: {
            RawDecoder decoder = AnimClipDecoder();
            if (decoder) asset_ = decoder(entry_.location, archive.Bytes(entry_.location));
            if (!asset_) throw std::runtime_error(entry_.location + " is no animation clip");
            break;
        }
        case AssetKind::EnvProfile: {
            RawDecoder decoder = EnvProfileDecoder();
            if (decoder) asset_ = decoder(entry_.location, archive.Bytes(entry_.location));
            if (!asset_) throw std::runtime_error(entry_.location + " is no environment profile");
            break;
        }
        case AssetKind::EnvLight: {
            RawDecoder decoder = EnvLightDecoder();
            if (decoder) asset_ = decoder(entry_.location, archive.Bytes(entry_.location));
            if (!asset_) throw std::runtime_error(entry_.location + " is no environment-light preset list");
            break;
        }
        case AssetKind::Story: {
            RawDecoder decoder = StoryDecoder();
            if (decoder) asset_ = decoder(entry_.location, archive.Bytes(entry_.location));
            if (!asset_) throw std::runtime_error(entry_.location + " is no story description");
            break;
        }
        case AssetKind::Timeline: {
            RawDecoder decoder = TimelineDecoder();
            if (decoder) asset_ = decoder(entry_.location, archive.Bytes(entry_.location));
            if (!asset_) throw std::runtime_error(entry_.location + " is no sequence");
            break;
        }
        case AssetKind::ShaderVariants: {
            auto span = archive.Bytes(entry_.location);
            asset_ = render::ShaderVariantCollection::Parse(
                std::string_view(reinterpret_cast<const char*>(span.data()), span.size()), entry_.location);
            break;
        }
        case AssetKind::Scene:
            Fail(entry_.location + " is a scene; load it as a scene");
            return;
    }
    Succeed();
}

void AssetLoad::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (!isDone()) Fail(location_ + ": unloaded before it finished loading");
    if (asset_) engine::Object::DestroyImmediate(asset_);
    asset_.reset();
    if (spriteTexture_) engine::Object::DestroyImmediate(spriteTexture_);
    spriteTexture_.reset();
    raw_.clear();
    bundles_.clear();
    OnDestroy();
}

}  // namespace stalwyn::pkg
