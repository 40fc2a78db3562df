#include "assets/templates/UIResPreLoader.h"

#include <utility>

#include "assets/templates/ResPreLoader.h"
#include "assets/package/ResourceLoader.h"
#include "core/log/Log.h"

namespace stalwyn {

std::deque<BundleInfo> UIResPreLoader::m_BundleInfoQueue;
bool UIResPreLoader::m_IsLoadNext = false;
int64_t UIResPreLoader::m_PreLoadHandler = 0;
std::string UIResPreLoader::m_AssetsName;
std::string UIResPreLoader::m_AssetPackPath;
std::shared_ptr<pkg::TemplateAsset> UIResPreLoader::m_ResPreLoadObject;
std::shared_ptr<engine::Node> UIResPreLoader::m_PreParent;
std::shared_ptr<TemplateLoader> UIResPreLoader::templateLoader;
UIResPreLoader::LoadCallBack UIResPreLoader::LoadLuaCallBack;
std::map<std::string, lua::LuaTable> UIResPreLoader::LuaTableDic;
std::map<std::string, int> UIResPreLoader::BattleAssetDic;
std::shared_ptr<UIResPreLoader> UIResPreLoader::m_Instance;

void UIResPreLoader::SetIsLoadNext(bool isNext, const std::string& assetName, LoadCallBack callback,
                                   lua::LuaTable table) {
    LoadLuaCallBack = std::move(callback);
    m_IsLoadNext = isNext;
    LuaTableDic[assetName] = std::move(table);
}

void UIResPreLoader::SetIsLoadNext(bool isNext, const std::string& assetName, int value) {
    m_IsLoadNext = isNext;
    BattleAssetDic[assetName] = value;
}

void UIResPreLoader::AddPreLoadRes(const std::string& assetPackName, const std::string& assetName) {
    m_BundleInfoQueue.push_back(BundleInfo{assetName, assetPackName});
}

void UIResPreLoader::PreLoadOne(const std::string& assetPackName, const std::string& assetName) {
    m_IsLoadNext = false;
    m_ResPreLoadObject.reset();
    if (assetPackName.empty() || assetName.empty()) {
        m_AssetsName.clear();
        m_AssetPackPath.clear();
        m_IsLoadNext = true;
        return;
    }
    m_AssetsName = assetName;
    m_AssetPackPath = assetPackName;
    // The previous id is not released here: its instance (if any) holds it.
    m_PreLoadHandler = ResourceLoader::LoadAssetAsync<pkg::TemplateAsset>(
        assetPackName, assetName,
        [](std::shared_ptr<pkg::TemplateAsset> templateAsset, int64_t id, const std::string& bundle,
           const std::string& name) { OnLoaded(templateAsset, id, bundle, name); });
}

void UIResPreLoader::OnLoaded(const std::shared_ptr<pkg::TemplateAsset>& templateAsset, int64_t id,
                              const std::string& assetPackName, const std::string& assetName) {
    auto instance = templateAsset ? templateAsset->InstantiateRoot() : nullptr;
    if (!instance) {
        Log::LogErrorFormat(ResPreLoader::kTag,
                            "ResPreLoader加载失败， assetPackName = {0}, atlasName = {1}",
                            assetPackName, assetName);
    } else {
        m_ResPreLoadObject = templateAsset;
        auto loader = instance->GetComponent<TemplateLoader>();
        if (!loader) loader = instance->AddComponent<TemplateLoader>();
        loader->loadHandler = id;
        templateLoader = loader;
        // Without a live panel (no component started yet) the instance stays at the scene root.
        if (engine::IsAlive(m_PreParent)) instance->SetParent(m_PreParent, false);
        auto table = LuaTableDic.find(assetName);
        if (table != LuaTableDic.end()) {
            lua::LuaTable handOver = std::move(table->second);
            LuaTableDic.erase(table);
            if (LoadLuaCallBack) LoadLuaCallBack(instance, std::move(handOver));
        }
    }
    m_IsLoadNext = true;
}

void UIResPreLoader::ClearPreLoadHandler() {
    if (m_PreLoadHandler <= 0) return;
    ResourceLoader::ReleaseAsset(m_PreLoadHandler);
    m_PreLoadHandler = 0;
}

void UIResPreLoader::ClearQueue() {
    m_BundleInfoQueue.clear();
}

void UIResPreLoader::ClearAll() {
    m_IsLoadNext = false;
    ClearPreLoadHandler();
    templateLoader.reset();
    m_AssetsName.clear();
    m_AssetPackPath.clear();
    m_ResPreLoadObject.reset();
    ClearQueue();
}

void UIResPreLoader::Start() {
    m_ResPreLoadObject.reset();
    m_IsLoadNext = false;
    ClearQueue();
    LuaTableDic.clear();
    m_PreParent = node()->Find("Panel");
}

void UIResPreLoader::Update() {
    if (!m_IsLoadNext || m_BundleInfoQueue.empty()) return;
    m_IsLoadNext = false;
    tempbundleInfo = m_BundleInfoQueue.front();
    m_BundleInfoQueue.pop_front();
    PreLoadOne(tempbundleInfo.AssetPackPath, tempbundleInfo.AssetsName);
}

void UIResPreLoader::OnDestroy() {
    ClearAll();
}

}  // namespace stalwyn
