#pragma once
// A queue of sprites the scripts warm up one at a time, one entry per frame while the load-next
// flag is set. Each frame with the flag set uses it up; a successful load sets it again, a
// failed one leaves the queue stopped until the scripts set the flag. The state is static and
// outlives the component; only the latest load's id is released here. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "assets/package/BundleInfo.h"
#include "platform/engine/Component.h"

namespace stalwyn {

class ImageResPreLoader : public engine::Component {
public:
    static constexpr const char* kTag = "ImageResPreLoader";

    static void SetIsLoadNext(bool isNext);
    static void AddPreLoadRes(const std::string& assetPackName, const std::string& assetName);
    /// Starts the load of one entry now; an entry with an empty name is skipped.
    static void PreLoadOne(const std::string& assetPackName, const std::string& assetName);
    static void ClearPreLoadHandler();
    static void ClearQueue();
    static void ClearAll();

    static std::deque<BundleInfo> m_BundleInfoQueue;
    static bool m_IsLoadNext;
    static int64_t m_PreLoadHandler;
    static std::string m_AssetsName;
    static std::string m_AssetPackPath;
    static std::shared_ptr<ImageResPreLoader> m_Instance;

    BundleInfo tempbundleInfo;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace stalwyn
