#pragma once
// Pictures from web servers as textures, through the local image cache: a cached picture is
// decoded at once, another one is downloaded into the cache first. Also the upload of a picture
// with the player's role id to the image server. Main thread only: downloads and uploads wait in
// the background and resume on the main thread, so the pending table and every callback are
// touched only there.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/android/GallerySelector.h"

namespace stalwyn::engine {
class Texture2D;
}

namespace stalwyn::NetWork::HTTP {

class HttpImageUtils {
public:
    using UploadImageSuccess = std::function<void(const std::string& imageName)>;
    using SelectImageCallBack = std::function<void(const std::string& imagePath)>;
    /// Gets a new texture the receiver owns, or none when there is no picture to show.
    using TextureCallBack = std::function<void(const std::shared_ptr<engine::Texture2D>& texture)>;

    struct ImageInfo {
        std::string name;
        TextureCallBack handler;
    };

    static void SetImageServerUrl(const std::string& url);
    static void SetUpLoadSuccessCallBack(UploadImageSuccess uploadImageSuccess);
    static void SetOpenImageCallBack(SelectImageCallBack selectImageCallBack);

    /// Delivers a texture for `fileName` to `action`: at once for a cached or local picture,
    /// after the download for an uncached "http" URL (cached under the text after its last "/").
    /// An empty name, a cache name that would not name a file in the cache, or bytes that are no
    /// picture give no texture.
    static void LoadTextureFromFile(const std::optional<std::string>& fileName,
                                    TextureCallBack action);
    /// Finishes a pending download; an unknown handle does nothing.
    static void DownImageCallBack(int32_t handleId);
    /// Asks the gallery for a picture; the choice comes back through SelectImage.
    static void OpenImage(int64_t roleId);
    static void SelectImage(const std::string& filePath);
    /// Posts the picture file (which must lie in one of the data folders or the image cache) as
    /// "file" ("image.jpg") with "roleId" to the image server's "/upload".
    static void UploadImage(int64_t roleId, const std::string& imagePath);

    /// A texture decoded from `bytes`; for bytes that are no PNG or JPEG picture, the 200 x 200
    /// transparent texture the decoder was given, unchanged.
    static std::shared_ptr<engine::Texture2D> MakeTexture(const std::vector<uint8_t>& bytes);

    static inline std::string _imageServerUrl;
    static inline UploadImageSuccess _loadImageSuccess;
    static inline SelectImageCallBack _luaSelectImageCallBack;
    static inline int64_t _roleId = 0;
    /// The gallery picker made by the last OpenImage.
    static inline std::shared_ptr<GallerySelector> _gallerySelector;
    /// The next download handle; never reused.
    static inline int32_t index = 1;
    /// Pending downloads by handle. A download that fails stays pending.
    static inline std::map<int32_t, ImageInfo> CallBackAction;

private:
    static void DownLoadImage(int32_t handleId, const std::string& imageName);
};

}  // namespace stalwyn::NetWork::HTTP
