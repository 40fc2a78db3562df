/*
 * Loads queued sprites in sequence by passing control between Update and the completion of each
 * load through one static flag. AddPreLoadRes only appends; Update takes the front entry and hands
 * it to PreLoadOne, whose callback raises the flag for the next frame. Start leaves the flag down,
 * so queueing alone does not begin the chain.
 */
#include "assets/templates/ImageResPreLoader.h"

#include "assets/package/ResourceLoader.h"
#include "core/log/Log.h"
#include "platform/engine/Sprite.h"

namespace stalwyn {

std::deque<BundleInfo> ImageResPreLoader::m_BundleInfoQueue;
bool ImageResPreLoader::m_IsLoadNext = false;
int64_t ImageResPreLoader::m_PreLoadHandler = 0;
std::string ImageResPreLoader::m_AssetsName;
std::string ImageResPreLoader::m_AssetPackPath;
std::shared_ptr<ImageResPreLoader> ImageResPreLoader::m_Instance;

void ImageResPreLoader::SetIsLoadNext(bool isNext) {
    m_IsLoadNext = isNext;
}

void ImageResPreLoader::AddPreLoadRes(const std::string& assetPackName,
                                      const std::string& assetName) {
    m_BundleInfoQueue.push_back(BundleInfo{assetName, assetPackName});
}

void ImageResPreLoader::PreLoadOne(const std::string& assetPackName, const std::string& assetName) {
    // Lowered before the request goes out, so a callback that runs inside the load call can still
    // leave it raised.
    m_IsLoadNext = false;
    if (assetPackName.empty() || assetName.empty()) {
        m_AssetsName.clear();
        m_AssetPackPath.clear();
        // No load is issued for this entry and so no callback will come; raising the flag here
        // lets the queue step past it.
        m_IsLoadNext = true;
        return;
    }
    m_AssetsName = assetName;
    m_AssetPackPath = assetPackName;
    m_PreLoadHandler = ResourceLoader::LoadAssetAsync<engine::Sprite>(
        assetPackName, assetName,
        [](std::shared_ptr<engine::Sprite> sprite, int64_t, const std::string& bundle,
           const std::string& name) {
            if (!sprite) {
                Log::LogErrorFormat(
                    kTag, "ImageResPreLoader加载失败， assetPackName = {0}, atlasName = {1}",
                    bundle, name);
                return;
            }
            m_IsLoadNext = true;
        });
}

void ImageResPreLoader::ClearPreLoadHandler() {
    // An id of 0 or less means no load is held; zeroing it after the release makes a second call
    // do nothing.
    if (m_PreLoadHandler <= 0) return;
    ResourceLoader::ReleaseAsset(m_PreLoadHandler);
    m_PreLoadHandler = 0;
}

void ImageResPreLoader::ClearQueue() {
    m_BundleInfoQueue.clear();
}

void ImageResPreLoader::ClearAll() {
    m_IsLoadNext = false;
    ClearPreLoadHandler();
    m_AssetsName.clear();
    m_AssetPackPath.clear();
    ClearQueue();
}

// Entries queued before the component starts are dropped here.
void ImageResPreLoader::Start() {
    m_IsLoadNext = false;
    ClearQueue();
}

void ImageResPreLoader::Update() {
    if (!m_IsLoadNext) return;
    // Used up even when the queue is empty, so an entry added later waits until the flag is set
    // again.
    m_IsLoadNext = false;
    if (m_BundleInfoQueue.empty()) return;
    // Copied out before the pop, which destroys the front element.
    tempbundleInfo = m_BundleInfoQueue.front();
    m_BundleInfoQueue.pop_front();
    PreLoadOne(tempbundleInfo.AssetPackPath, tempbundleInfo.AssetsName);
}

void ImageResPreLoader::OnDestroy() {
    ClearAll();
}

}  // namespace stalwyn
