/*
 * Drives the warm-up queue through one shared State. Update takes an entry off the queue,
 * PreLoadOne starts its load, and OnLoaded makes the instance, ties the load id to it, passes it
 * to the script and raises m_IsLoadNext for the next Update. Start empties the queue and finds the
 * parent panel, so entries and tables have to be registered after it has run.
 */
#include "assets/templates/UIResPreLoader.h"

#include <memory>
#include <utility>

#include "assets/templates/ResPreLoader.h"
#include "assets/package/ResourceLoader.h"
#include "core/log/Log.h"

namespace stalwyn {

namespace {

std::unique_ptr<UIResPreLoader::State>& TheState() {
    static std::unique_ptr<UIResPreLoader::State> state;
    return state;
}

}  // namespace


void UIResPreLoader::SetIsLoadNext(bool isNext, const std::string& assetName, LoadCallBack callback,
                                   lua::LuaTable table) {
    // Replaced even by an empty callback; OnLoaded then still removes the asset's table but calls
    // nothing.
    state().LoadLuaCallBack = std::move(callback);
    state().m_IsLoadNext = isNext;
    state().LuaTableDic[assetName] = std::move(table);
}

void UIResPreLoader::SetIsLoadNext(bool isNext, const std::string& assetName, int value) {
    state().m_IsLoadNext = isNext;
    state().BattleAssetDic[assetName] = value;
}

void UIResPreLoader::AddPreLoadRes(const std::string& assetPackName, const std::string& assetName) {
    state().m_BundleInfoQueue.push_back(BundleInfo{assetName, assetPackName});
}

void UIResPreLoader::PreLoadOne(const std::string& assetPackName, const std::string& assetName) {
    state().m_IsLoadNext = false;
    state().m_ResPreLoadObject.reset();
    // The flag is raised again so that an unusable entry costs one frame and does not stall the
    // queue: with an empty entry followed by a good one, the first Update skips and the second
    // starts the load.
    if (assetPackName.empty() || assetName.empty()) {
        state().m_AssetsName.clear();
        state().m_AssetPackPath.clear();
        state().m_IsLoadNext = true;
        return;
    }
    state().m_AssetsName = assetName;
    state().m_AssetPackPath = assetPackName;
    // The previous id is not released here: its instance (if any) holds it.
    state().m_PreLoadHandler = ResourceLoader::LoadAssetAsync<pkg::TemplateAsset>(
        assetPackName, assetName,
        [](std::shared_ptr<pkg::TemplateAsset> templateAsset, int64_t id, const std::string& bundle,
           const std::string& name) { OnLoaded(templateAsset, id, bundle, name); });
}

void UIResPreLoader::OnLoaded(const std::shared_ptr<pkg::TemplateAsset>& templateAsset, int64_t id,
                              const std::string& assetPackName, const std::string& assetName) {
    // A null asset and a failed instancing both end as a null instance, so one error branch covers
    // them.
    auto instance = templateAsset ? templateAsset->InstantiateRoot() : nullptr;
    if (!instance) {
        Log::LogErrorFormat(ResPreLoader::kTag,
                            "ResPreLoader加载失败， assetPackName = {0}, atlasName = {1}",
                            assetPackName, assetName);
    } else {
        state().m_ResPreLoadObject = templateAsset;
        auto loader = instance->GetComponent<TemplateLoader>();
        // A loader already on the template root is reused, so the instance carries a single
        // component holding this id.
        if (!loader) loader = instance->AddComponent<TemplateLoader>();
        loader->loadHandler = id;
        state().templateLoader = loader;
        // Without a live panel (no component started yet) the instance stays at the scene root.
        if (engine::IsAlive(state().m_PreParent)) instance->SetParent(state().m_PreParent, false);
        // Keyed by asset name alone: for two bundles with the same asset name, the first load to
        // finish takes the table and the second finds none.
        auto table = state().LuaTableDic.find(assetName);
        if (table != state().LuaTableDic.end()) {
            // Taken out and erased before the call, because the callback may register a new table
            // under the same name, which an erase afterwards would remove.
            lua::LuaTable handOver = std::move(table->second);
            state().LuaTableDic.erase(table);
            if (state().LoadLuaCallBack) state().LoadLuaCallBack(instance, std::move(handOver));
        }
    }
    // Set after the callback, so it overrides a false the callback may have put there.
    state().m_IsLoadNext = true;
}

void UIResPreLoader::ClearPreLoadHandler() {
    // Zero and negative ids count as no load. The id is zeroed after the release, so a second call
    // does nothing.
    if (state().m_PreLoadHandler <= 0) return;
    ResourceLoader::ReleaseAsset(state().m_PreLoadHandler);
    state().m_PreLoadHandler = 0;
}

void UIResPreLoader::ClearQueue() {
    state().m_BundleInfoQueue.clear();
}

// The script callback and m_PreParent are also left as they are.
void UIResPreLoader::ClearAll() {
    state().m_IsLoadNext = false;
    ClearPreLoadHandler();
    state().templateLoader.reset();
    state().m_AssetsName.clear();
    state().m_AssetPackPath.clear();
    state().m_ResPreLoadObject.reset();
    ClearQueue();
}

void UIResPreLoader::Start() {
    state().m_ResPreLoadObject.reset();
    state().m_IsLoadNext = false;
    ClearQueue();
    state().LuaTableDic.clear();
    state().m_PreParent = node()->Find("Panel");
}

void UIResPreLoader::Update() {
    if (!state().m_IsLoadNext || state().m_BundleInfoQueue.empty()) return;
    state().m_IsLoadNext = false;
    // Copied out first, as pop_front destroys the entry that front refers to.
    tempbundleInfo = state().m_BundleInfoQueue.front();
    state().m_BundleInfoQueue.pop_front();
    PreLoadOne(tempbundleInfo.AssetPackPath, tempbundleInfo.AssetsName);
}

void UIResPreLoader::OnDestroy() {
    ClearAll();
}

UIResPreLoader::State& UIResPreLoader::state() {
    auto& state = TheState();
    // Made on demand, so a call after Shutdown gets a new State with the start values.
    if (!state) state = std::make_unique<State>();
    return *state;
}

void UIResPreLoader::Shutdown() {
    // Moved out first: what the state holds may reach the facade while it goes.
    auto old = std::move(TheState());
}

}  // namespace stalwyn
