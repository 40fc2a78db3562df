/*
 * Collects a frame's looks in a tree of pooled nodes, then hands the result to the output drivers.
 * Each push copies a day and a night look into nodes, combines them with the bases and joins them;
 * the manager then makes that join the root or joins it with the current root. Every join computes
 * its blended look at once, so a child must be complete before it is joined. PostUpdate reads the
 * root and then recycles the nodes, so no node pointer may be kept beyond that call.
 */
#include "environment/drivers/WeatherDriver.h"

#include "environment/drivers/EnvironmentType.h"

namespace stalwyn::environment {

using Node = WeatherDriver::ComEnvirNode;

void Node::Reset() {
    static const ComEnvir kDefault = ComEnvir::DefaultBase();
    m_Envir.AssignFrom(kDefault);
    m_Percent = 0.0f;
    m_Parent = m_Start = m_End = nullptr;
}

void Node::Reset(const ComEnvir& envir) {
    m_Envir.AssignFrom(envir);
    m_Percent = 0.0f;
    m_Parent = m_Start = m_End = nullptr;
}

void Node::Reset(ComEnvir&& envir) {
    m_Envir = std::move(envir);
    m_Percent = 0.0f;
    m_Parent = m_Start = m_End = nullptr;
}

// The blend is stored in this node's own look, so a later change to a child does not reach it. A
// null child counts as the default look.
void Node::Reset(ComEnvirNode* start, ComEnvirNode* end, float percent) {
    m_Start = start;
    m_End = end;
    m_Percent = percent;
    m_Parent = nullptr;
    static const ComEnvir kDefault = ComEnvir::DefaultBase();
    ComEnvir::LerpInto(start ? start->m_Envir : kDefault, end ? end->m_Envir : kDefault, percent, m_Envir);
    if (start) start->m_Parent = this;
    if (end) end->m_Parent = this;
}

WeatherDriver::ComEnvirMgr::ComEnvirMgr() {
    m_Free.reserve(BufferCount);
    Reset();
}

// Makes every node available again without clearing it: looks and links stay until the node is
// reused. Pointers handed out earlier then refer to nodes that the next pushes overwrite.
void WeatherDriver::ComEnvirMgr::Reset() {
    m_Root = nullptr;
    m_Free.clear();
    for (auto& node : m_Buffer) m_Free.push_back(&node);
    m_ExtraUsed = 0;
}

// The node still holds what its last use left, so the caller must call one of its Reset overloads.
Node* WeatherDriver::ComEnvirMgr::CreateNodeInCache() {
    if (!m_Free.empty()) {
        Node* node = m_Free.back();
        m_Free.pop_back();
        return node;
    }
    // Each push takes three nodes, and a fourth when a root exists: two pushes use 3 + 4 = 7,
    // while a third brings the total to 11 and needs three extras. Holding them by pointer keeps
    // their addresses fixed when the vector grows.
    if (m_ExtraUsed == m_Extra.size()) m_Extra.push_back(std::make_unique<Node>());
    return m_Extra[m_ExtraUsed++].get();
}

Node* WeatherDriver::ComEnvirMgr::CreateComEnvirNode(const ComEnvir& envir) {
    Node* node = CreateNodeInCache();
    node->Reset(envir);
    return node;
}

Node* WeatherDriver::ComEnvirMgr::CreateComEnvirNode(ComEnvir&& envir) {
    Node* node = CreateNodeInCache();
    node->Reset(std::move(envir));
    return node;
}

Node* WeatherDriver::ComEnvirMgr::CreateComEnvirNode(Node* start, Node* end, float percent) {
    // With one side missing the other is returned as it is and the percentage is ignored; with
    // both missing the result is null.
    if (!start || !end) return start ? start : end;
    Node* node = CreateNodeInCache();
    node->Reset(start, end, percent);
    return node;
}

Node* WeatherDriver::ComEnvirMgr::CreateComEnvirNode(const ComEnvir& start, const ComEnvir& end, float percent) {
    Node* a = CreateComEnvirNode(start);
    Node* b = CreateComEnvirNode(end);
    return CreateComEnvirNode(a, b, percent);
}

// The new node becomes the start and the old root the end. The first node added becomes the root
// itself, and its percentage goes unused.
void WeatherDriver::ComEnvirMgr::AddLeftComEnvirNodes(Node* node, float percent) {
    if (!node) return;
    node->m_Parent = nullptr;
    m_Root = m_Root ? CreateComEnvirNode(node, m_Root, percent) : node;
}

void WeatherDriver::ComEnvirMgr::AddRightComEnvirNodes(Node* node, float percent) {
    if (!node) return;
    node->m_Parent = nullptr;
    m_Root = m_Root ? CreateComEnvirNode(m_Root, node, percent) : node;
}

bool WeatherDriver::ComEnvirMgr::IsBufferNode(const Node* node) const {
    return node >= m_Buffer.data() && node < m_Buffer.data() + BufferCount;
}

void WeatherDriver::Init(EnvironmentDriver* driver, const LightData& lightData, const SkyBoxData& skyBoxData,
                         std::shared_ptr<engine::Object> volume) {
    m_EnvDriver = driver;
    m_LightingDriver.Init(lightData);
    m_SkyBoxDriver.InitSkyBoxData(skyBoxData, std::move(volume), true);
}

void WeatherDriver::Destroy() {
    m_LightingDriver.Destroy();
    m_SkyBoxDriver.Destroy();
}

// The tree is dropped in both directions. The fog driver is told only about disabling.
void WeatherDriver::Enable(bool enable) {
    m_EnvMgr.Reset();
    m_BrightnessDriver.Enable(enable);
    m_LightingDriver.Enable(enable);
    m_SkyBoxDriver.Enable(enable);
    if (!enable) m_FogDriver.Enable(false);
}

Node* WeatherDriver::Join(const ComEnvir& day, const ComEnvir& night) {
    Node* a = m_EnvMgr.CreateComEnvirNode(day);
    // Combining works on the node's copy, so the caller's look and the base stay unchanged. It has
    // to come before the join below, which blends the looks as they are then.
    a->m_Envir.CombineWith(m_ComEnvirDayBase);
    Node* b = m_EnvMgr.CreateComEnvirNode(night);
    b->m_Envir.CombineWith(m_ComEnvirNightBase);
    return m_EnvMgr.CreateComEnvirNode(a, b, EnvironmentGlobals::Day2NightPercentage);
}

// One default push and one weather push give the same root in either order, since this one always
// goes to the start side and the other to the end side.
void WeatherDriver::SetWeatherDefaultEnvir(const ComEnvir& day, const ComEnvir& night) {
    m_EnvMgr.AddLeftComEnvirNodes(Join(day, night), EnvironmentGlobals::MainWeatherFadePercentage);
}

void WeatherDriver::SetWeatherEnvir(const ComEnvir& day, const ComEnvir& night) {
    m_EnvMgr.AddRightComEnvirNodes(Join(day, night), EnvironmentGlobals::MainWeatherFadePercentage);
}

void WeatherDriver::PostUpdate() {
    // Without a push the brightness, light, fog and sky drivers get no new values, but the sky
    // driver is still updated.
    if (const Node* root = m_EnvMgr.Root()) {
        const ComEnvir& e = root->m_Envir;
        m_BrightnessDriver.SetEnvColors(e.m_EnvColor);
        m_LightingDriver.SetLightColor(e.m_LightColor, e.m_EnvColor);
        m_FogDriver.SetFog(e.m_Fog);
        // A joined root passes its two children's skies and the percentage, not its own blended
        // sky. After a single push these are day and night; after a default and a weather push
        // they are those two sides, each already blended from day to night.
        if (root->m_Start && root->m_End)
            m_SkyBoxDriver.SetSkyBox(root->m_Start->m_Envir.m_SkyBox, root->m_End->m_Envir.m_SkyBox, root->m_Percent);
        else
            m_SkyBoxDriver.SetSkyBox(e.m_SkyBox);
    }
    // Must follow the reads above, which refer directly to the nodes' looks.
    m_EnvMgr.Reset();
    m_SkyBoxDriver.Update();
}

void WeatherDriver::DoApply(render::CommandBuffer& cmd) const {
    m_BrightnessDriver.DoApply(cmd);
    m_LightingDriver.DoApply(cmd);
    m_FogDriver.DoApply(cmd);
}

void WeatherDriver::UpdateData(const LightData& lightData, const SkyBoxData& skyBoxData,
                               std::shared_ptr<engine::Object> volume) {
    m_LightingDriver.SetLightData(lightData);
    m_SkyBoxDriver.SetSkyBoxData(skyBoxData, std::move(volume));
}

}  // namespace stalwyn::environment
