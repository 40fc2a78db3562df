#pragma once
// Saving a picture the UI shows into the phone's gallery as PNG: the image is found by name in the
// atlas map, cut out of its atlas, encoded and written through the media store (Android 10 and
// later), or into the public pictures folder after the storage permission (older Android). Every
// outcome reaches the scripts' callback as one short text; nothing is thrown at them. A build that
// is not Android saves into the local folder below the persistent data folder instead.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/android/NativeMessage.h"

namespace stalwyn::engine {
class Texture2D;
}
namespace stalwyn::ui {
class NTexture;
}

namespace stalwyn {

class ImageSaveTool {
public:
    using Callback = std::function<void(const std::string& imageName)>;

    static constexpr const char* DefaultAlbumName = "Quellmar";
    static constexpr const char* ReceiverObjectName = "ImageSaveToolReceiver";

    static void SavePicAssetToAlbum(const std::string& picAsset, Callback callback);
    static void SaveTextureToAlbum(const std::shared_ptr<ui::NTexture>& texture, const std::string& picAsset,
                                   Callback callback);

    /// A readable cut-out of the image; none when the texture has no native texture.
    static std::shared_ptr<engine::Texture2D> BuildReadableTexture(const ui::NTexture& texture);
    /// A readable copy of the whole atlas, at least 1 x 1.
    static std::shared_ptr<engine::Texture2D> BuildFullReadableTexture(const engine::Texture2D& source);
    /// "<sanitised name or story_poster>_<yyyyMMdd_HHmmss>.png" in local time.
    static std::string BuildFileName(const std::string& picAsset);
    /// Every character not allowed in a file name on the platforms the pictures land on becomes '_'.
    static std::string SanitizeFileName(const std::string& name);

    static void SaveBytesToSystemAlbum(std::span<const uint8_t> bytes, const std::string& fileName, Callback callback);
    static void SaveBytesToAndroidGallery(std::span<const uint8_t> bytes, const std::string& fileName, Callback callback);
    /// The Android API level; 0 when it cannot be read (not Android).
    static int GetAndroidSdkInt();
    static void SaveBytesToMediaStore(std::span<const uint8_t> bytes, const std::string& fileName, const Callback& callback);
    static void SaveBytesToLegacyPictures(std::span<const uint8_t> bytes, const std::string& fileName, const Callback& callback);
    static void SaveBytesToLocalFolder(std::span<const uint8_t> bytes, const std::string& fileName, const Callback& callback);

    /// Reports a save result the Android side delivered to the receiver node.
    static void HandleNativeSaveResult(const std::string& message);
    /// Finds or creates the receiver node (kept across scene loads) with its component.
    static void EnsureReceiver();
    /// Forgets the waiting callback and the receiver (module shutdown).
    static void Reset();

    static inline Callback _pendingSaveCallback;
};

/// The receiver of native save results on the node "ImageSaveToolReceiver".
class ImageSaveToolReceiver : public android::NativeMessageReceiver {
public:
    void OnNativeSaveResult(const std::string& message) { ImageSaveTool::HandleNativeSaveResult(message); }
    bool OnNativeMessage(const std::string& method, const std::string& message) override;
};

}  // namespace stalwyn
