#pragma once
// A queue of UI templates the scripts warm up one at a time: each finished load is instanced
// under the component's child "Panel" and handed to the script callback with the script table
// registered for that asset. The queue advances at most one entry per frame, and only while the
// load-next flag is set; the scripts set it to start, and every finished load (failed or not)
// sets it again. A load that fails outright never finishes, so the queue then waits for the
// scripts.
//
// The state outlives the component (one object, dropped by the asset module's shutdown); the
// scripts read and write it directly. Only the latest load's id is released here: earlier ids stay
// with the facade (each instance also holds its id through its TemplateLoader; whichever releases
// second is ignored). Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "assets/package/BundleInfo.h"
#include "assets/templates/TemplateLoader.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaTable.h"
#include "platform/pkg/handles/TemplateAsset.h"

namespace stalwyn {

class UIResPreLoader : public engine::Component {
public:
    using LoadCallBack =
        std::function<void(std::shared_ptr<engine::Node> instance, lua::LuaTable table)>;

    /// Sets the callback (for every asset) and the flag, and the table handed over with
    /// `assetName`'s instance (replacing an older one).
    static void SetIsLoadNext(bool isNext, const std::string& assetName, LoadCallBack callback,
                              lua::LuaTable table);
    /// Sets the flag and records `value` for the scripts under `assetName`.
    static void SetIsLoadNext(bool isNext, const std::string& assetName, int value);
    static void AddPreLoadRes(const std::string& assetPackName, const std::string& assetName);
    /// Starts the load of one entry now; an entry with an empty name is skipped.
    static void PreLoadOne(const std::string& assetPackName, const std::string& assetName);
    static void ClearPreLoadHandler();
    static void ClearQueue();
    /// Stops the queue and forgets the latest load; the tables and recorded values stay.
    static void ClearAll();

    /// The state the scripts read and write, in one object made on first use and dropped by
    /// Shutdown (the asset module's), so a later client starts from the start values.
    struct State {
        std::deque<BundleInfo> m_BundleInfoQueue;
        bool m_IsLoadNext = false;
        int64_t m_PreLoadHandler = 0;
        std::string m_AssetsName;
        std::string m_AssetPackPath;
        std::shared_ptr<pkg::TemplateAsset> m_ResPreLoadObject;
        std::shared_ptr<engine::Node> m_PreParent;
        std::shared_ptr<TemplateLoader> templateLoader;
        LoadCallBack LoadLuaCallBack;
        std::map<std::string, lua::LuaTable> LuaTableDic;
        std::map<std::string, int> BattleAssetDic;
        std::shared_ptr<UIResPreLoader> m_Instance;
    };
    static State& state();
    /// The client's shutdown: the state goes (call ClearAll first to release the latest load).
    static void Shutdown();

    BundleInfo tempbundleInfo;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void OnLoaded(const std::shared_ptr<pkg::TemplateAsset>& templateAsset, int64_t id,
                         const std::string& assetPackName, const std::string& assetName);
};

}  // namespace stalwyn
