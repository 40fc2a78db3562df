#include "startup/sdk/gallery/ImageSaveTool.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/android/AndroidBridge.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Texture2D.h"
#include "platform/ui/package/NTexture.h"
#include "platform/ui/package/PackageItem.h"
#include "platform/ui/package/UIPackage.h"
#include "startup/sdk/gallery/ImageCutout.h"
#include "ui/WidgetManager.h"

namespace stalwyn {
namespace {

namespace fs = std::filesystem;
using android::AndroidBridge;
using android::ContentValues;

constexpr const char* kSaved = "已保存到相册";
constexpr const char* kWriteFailed = "保存失败：写入相册失败";
constexpr const char* kPicturesPath = "Pictures/Quellmar";
constexpr const char* kPermission = "android.permission.WRITE_EXTERNAL_STORAGE";

void Report(const ImageSaveTool::Callback& callback, const std::string& text) {
    if (callback) callback(text);
}

std::weak_ptr<engine::Node>& ReceiverNode() {
    static std::weak_ptr<engine::Node> node;
    return node;
}

/// Writes `bytes` to `path`, replacing what is there; throws on failure.
void WriteFile(const fs::path& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open " + path.string());
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

/// The image's UV corners (see CutoutSource) from the toolkit's UV rectangle.
std::array<Vector2, 4> Corners(const ui::NTexture& texture) {
    const Rect& r = texture.uvRect;
    std::array<Vector2, 4> uv = {Vector2{r.x, r.y}, Vector2{r.x, r.y + r.height},
                                         Vector2{r.x + r.width, r.y + r.height},
                                         Vector2{r.x + r.width, r.y}};
    // A rotated entry lies a quarter turn clockwise in the atlas: its top-left is the region's
    // top-right.
    if (texture.rotated) uv = {uv[3], uv[0], uv[1], uv[2]};
    return uv;
}

}  // namespace

void ImageSaveTool::SavePicAssetToAlbum(const std::string& picAsset, Callback callback) {
    if (picAsset.empty()) return Report(callback, "保存失败：图片资源为空");
    const auto url = WidgetManager::GetAtlasUrl(picAsset);
    if (!url || url->empty()) return Report(callback, "保存失败：未找到图片资源");
    ui::PackageItem* item = ui::UIPackage::GetItemByURL(*url);
    std::shared_ptr<ui::NTexture> texture;
    if (item) {
        if (auto owner = item->owner()) texture = owner->GetItemAsset(*item);
    }
    if (!texture || !texture->nativeTexture()) return Report(callback, "保存失败：图片资源未就绪");
    SaveTextureToAlbum(texture, picAsset, std::move(callback));
}

void ImageSaveTool::SaveTextureToAlbum(const std::shared_ptr<ui::NTexture>& texture, const std::string& picAsset,
                                       Callback callback) {
    if (!texture) return Report(callback, "保存失败：图片资源为空");
    std::shared_ptr<engine::Texture2D> readable;
    try {
        readable = BuildReadableTexture(*texture);
        if (!readable) return Report(callback, "保存失败：无法转换图片");
        const auto png = readable->EncodeToPNG();
        if (png.empty()) return Report(callback, "保存失败：图片编码失败");
        SaveBytesToAndroidGallery(png, BuildFileName(picAsset), std::move(callback));
    } catch (const std::exception& e) {
        engine::Console::LogError(std::string("[ImageSaveTool] SaveTextureToAlbum failed: ") + e.what());
        Report(callback, "保存失败：导出图片失败");
    }
}

std::shared_ptr<engine::Texture2D> ImageSaveTool::BuildReadableTexture(const ui::NTexture& texture) {
    const auto& native = texture.nativeTexture();
    if (!native) return nullptr;
    const auto full = BuildFullReadableTexture(*native);
    if (!full) return nullptr;
    CutoutSource source;
    source.naturalWidth = static_cast<float>(texture.width);
    source.naturalHeight = static_cast<float>(texture.height);
    // The toolkit draws an image over its whole natural size.
    source.drawRect = Rect{0, 0, static_cast<float>(CutoutSide(source.naturalWidth)),
                                   static_cast<float>(CutoutSide(source.naturalHeight))};
    source.uv = Corners(texture);
    return RebuildTextureFromAtlas(*full, source);
}

std::shared_ptr<engine::Texture2D> ImageSaveTool::BuildFullReadableTexture(const engine::Texture2D& source) {
    const int w = std::max(1, source.width()), h = std::max(1, source.height());
    auto copy = std::make_shared<engine::Texture2D>(w, h);
    if (source.width() == w && source.height() == h) copy->pixels() = source.pixels();
    return copy;
}

std::string ImageSaveTool::SanitizeFileName(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    }
    return out;
}

std::string ImageSaveTool::BuildFileName(const std::string& picAsset) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    return SanitizeFileName(picAsset.empty() ? "story_poster" : picAsset) + "_" + stamp + ".png";
}

void ImageSaveTool::SaveBytesToSystemAlbum(std::span<const uint8_t> bytes, const std::string& fileName, Callback callback) {
    SaveBytesToAndroidGallery(bytes, fileName, std::move(callback));
}

int ImageSaveTool::GetAndroidSdkInt() {
    try {
        return AndroidBridge::Current().GetStaticIntField("android.os.Build$VERSION", "SDK_INT");
    } catch (const std::exception&) {
        return 0;
    }
}

void ImageSaveTool::SaveBytesToAndroidGallery(std::span<const uint8_t> bytes, const std::string& fileName,
                                              Callback callback) {
    AndroidBridge& bridge = AndroidBridge::Current();
    if (!bridge.IsAndroid()) return SaveBytesToLocalFolder(bytes, fileName, callback);
    if (GetAndroidSdkInt() > 28) return SaveBytesToMediaStore(bytes, fileName, callback);
    if (bridge.HasPermission(kPermission)) return SaveBytesToLegacyPictures(bytes, fileName, callback);
    // The answer comes later; the picture waits with it.
    auto copy = std::make_shared<std::vector<uint8_t>>(bytes.begin(), bytes.end());
    bridge.RequestPermission(kPermission, [copy, fileName, callback](android::PermissionResult answer) {
        switch (answer) {
            case android::PermissionResult::Granted: return SaveBytesToLegacyPictures(*copy, fileName, callback);
            case android::PermissionResult::Denied: return Report(callback, "保存失败：缺少存储权限");
            case android::PermissionResult::DeniedAndDontAskAgain: return Report(callback, "保存失败：请开启存储权限");
        }
    });
}

void ImageSaveTool::SaveBytesToMediaStore(std::span<const uint8_t> bytes, const std::string& fileName,
                                          const Callback& callback) {
    android::MediaStore* store = nullptr;
    try {
        store = &AndroidBridge::Current().Media();
    } catch (const std::exception& e) {
        engine::Console::LogError(std::string("[ImageSaveTool] SaveBytesToMediaStore outer failed: ") + e.what());
        return Report(callback, kWriteFailed);
    }
    ContentValues values = {{"_display_name", fileName},
                            {"mime_type", std::string("image/png")},
                            {"relative_path", std::string(kPicturesPath)},
                            {"is_pending", int32_t{1}}};
    std::optional<std::string> uri;
    try {
        uri = store->Insert(values);
        if (!uri) return Report(callback, "保存失败：无法创建相册文件");
        {
            auto stream = store->OpenOutputStream(*uri);
            if (!stream) {
                // A row nobody can write would stay behind as an invisible pending entry.
                try {
                    store->Delete(*uri);
                } catch (const std::exception& e) {
                    engine::Console::LogWarning(std::string("[ImageSaveTool] TryDeletePendingMedia failed: ") + e.what());
                }
                return Report(callback, "保存失败：无法打开相册文件");
            }
            stream->Write(bytes);
            stream->Flush();
        }  // the stream is released before the pending flag is cleared
        store->Update(*uri, ContentValues{{"is_pending", int32_t{0}}});
        Report(callback, kSaved);
    } catch (const std::exception& e) {
        if (uri) {
            try {
                store->Delete(*uri);
            } catch (const std::exception& d) {
                engine::Console::LogWarning(std::string("[ImageSaveTool] TryDeletePendingMedia failed: ") + d.what());
            }
        }
        engine::Console::LogError(std::string("[ImageSaveTool] SaveBytesToMediaStore failed: ") + e.what());
        Report(callback, kWriteFailed);
    }
}

void ImageSaveTool::SaveBytesToLegacyPictures(std::span<const uint8_t> bytes, const std::string& fileName,
                                              const Callback& callback) {
    try {
        AndroidBridge& bridge = AndroidBridge::Current();
        const fs::path folder = fs::path(bridge.PublicPicturesDirectory()) / DefaultAlbumName;
        fs::create_directories(folder);
        const fs::path file = folder / fileName;
        WriteFile(file, bytes);
        bridge.ScanFile(file.string(), "image/png");
        Report(callback, kSaved);
    } catch (const std::exception& e) {
        engine::Console::LogError(std::string("[ImageSaveTool] SaveBytesToLegacyPictures failed: ") + e.what());
        Report(callback, kWriteFailed);
    }
}

void ImageSaveTool::SaveBytesToLocalFolder(std::span<const uint8_t> bytes, const std::string& fileName,
                                           const Callback& callback) {
    try {
        const fs::path folder = fs::path(engine::Application::persistentDataPath()) / DefaultAlbumName;
        fs::create_directories(folder);
        const fs::path file = folder / fileName;
        WriteFile(file, bytes);
        Report(callback, "已保存到本地：" + file.string());
    } catch (const std::exception& e) {
        engine::Console::LogError(std::string("[ImageSaveTool] SaveBytesToLocalFolder failed: ") + e.what());
        Report(callback, "保存失败：写入本地文件失败");
    }
}

void ImageSaveTool::HandleNativeSaveResult(const std::string& message) {
    Callback callback = std::move(_pendingSaveCallback);
    _pendingSaveCallback = nullptr;
    if (callback) callback(message.empty() ? std::string(kSaved) : message);
}

void ImageSaveTool::EnsureReceiver() {
    auto node = ReceiverNode().lock();
    if (!node || !node->IsAlive()) {
        node = engine::Node::Create(ReceiverObjectName);
        engine::SceneManager::DontDestroyOnLoad(node);
        ReceiverNode() = node;
    }
    if (!node->GetComponent<ImageSaveToolReceiver>()) node->AddComponent<ImageSaveToolReceiver>();
}

void ImageSaveTool::Reset() {
    _pendingSaveCallback = nullptr;
    ReceiverNode().reset();
}

bool ImageSaveToolReceiver::OnNativeMessage(const std::string& method, const std::string& message) {
    if (method != "OnNativeSaveResult") return false;
    OnNativeSaveResult(message);
    return true;
}

}  // namespace stalwyn
