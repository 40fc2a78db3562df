/*
 * Turns sound bytes into clips along two paths: a raw decoder hooked into package loading, and a
 * lookup by name in the resources folder. Both hand the bytes to AudioClip::FromBytes, which reads
 * the header and leaves the samples for a later LoadAudioData. On a damaged file the package
 * decoder throws with the reason, while the built-in lookup returns nullptr.
 */
#include "platform/media/AudioAssets.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/device/Application.h"
#include "platform/device/ConfinedPath.h"
#include "platform/device/Console.h"
#include "platform/pkg/handles/AssetLoad.h"
#include "platform/reflect/ContentPath.h"

namespace stalwyn::media {
namespace {

std::shared_ptr<engine::Object> DecodeSound(const std::string& location,
                                            std::span<const uint8_t> bytes) {
    // Nullptr here means the bytes are not sound at all, as opposed to the throw below for sound
    // that cannot be opened.
    if (!AudioClip::LooksLikeSound(bytes)) return nullptr;
    const size_t slash = location.rfind('/');
    std::string name = slash == std::string::npos ? location : location.substr(slash + 1);
    std::string error;
    auto clip = AudioClip::FromBytes(std::move(name), std::vector<uint8_t>(bytes.begin(), bytes.end()),
                                     &error);
    // A file that only looks like sound fails the load with the reason.
    if (!clip) throw std::runtime_error(error);
    return clip;
}

}  // namespace

void AudioAssets::Register() {
    pkg::AssetLoad::AddRawDecoder(&DecodeSound);
}

std::shared_ptr<AudioClip> AudioAssets::LoadBuiltIn(const std::string& resourceName) {
    const std::filesystem::path root =
        std::filesystem::path(engine::Application::dataPath()) / "Resources";
    // A missing or unreadable .wav moves on to .ogg, but the first file that can be read decides
    // the result, even when it does not parse.
    for (const char* extension : {".wav", ".ogg"}) {
        auto path = reflect::ContentPath::Resolve(root, resourceName + extension);
        if (!path) return nullptr;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(*path, ec)) continue;
        const std::optional<std::string> read = engine::ConfinedPath::ReadRegularFile(path->string());
        if (!read) continue;
        std::vector<uint8_t> bytes(read->begin(), read->end());
        const size_t slash = resourceName.rfind('/');
        return AudioClip::FromBytes(
            slash == std::string::npos ? resourceName : resourceName.substr(slash + 1),
            std::move(bytes));
    }
    return nullptr;
}

}  // namespace stalwyn::media
