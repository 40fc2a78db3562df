#pragma once
// The per-frame blend machinery of a scene's environment. During a frame the environment drivers
// push day and night looks; each push is combined with the day and night base looks and joined
// by the day-to-night percentage, and the weather-default and weather pushes are joined by the
// main-weather fade. At the end of the update the look at the root goes to the output drivers;
// when a camera begins rendering its colour, light and fog values are written into that
// camera's command buffer.
//
// The tree's nodes come from eight preallocated ones; a frame that needs more takes extra nodes,
// which are kept for the frames after it, so a steady frame allocates nothing.
#include <array>
#include <memory>
#include <vector>

#include "environment/drivers/ComEnvir.h"
#include "environment/drivers/OutputDrivers.h"

namespace stalwyn::environment {

class EnvironmentDriver;

class WeatherDriver {
public:
    class ComEnvirNode {
    public:
        ComEnvirNode() = default;
        explicit ComEnvirNode(const ComEnvir& envir) : m_Envir(envir) {}
        ComEnvirNode(ComEnvirNode* start, ComEnvirNode* end, float percent) { Reset(start, end, percent); }

        ComEnvir m_Envir;
        float m_Percent = 0.0f;
        ComEnvirNode* m_Parent = nullptr;
        ComEnvirNode* m_Start = nullptr;
        ComEnvirNode* m_End = nullptr;

        void Reset();
        void Reset(const ComEnvir& envir);
        void Reset(ComEnvir&& envir);
        void Reset(ComEnvirNode* start, ComEnvirNode* end, float percent);
    };

    class ComEnvirMgr {
    public:
        static constexpr int BufferCount = 8;
        ComEnvirMgr();

        void Reset();
        ComEnvirNode* CreateNodeInCache();
        ComEnvirNode* CreateComEnvirNode(const ComEnvir& envir);
        ComEnvirNode* CreateComEnvirNode(ComEnvir&& envir);
        ComEnvirNode* CreateComEnvirNode(ComEnvirNode* start, ComEnvirNode* end, float percent);
        ComEnvirNode* CreateComEnvirNode(const ComEnvir& start, const ComEnvir& end, float percent);
        void AddLeftComEnvirNodes(ComEnvirNode* node, float percent);
        void AddRightComEnvirNodes(ComEnvirNode* node, float percent);
        ComEnvirNode* Root() const { return m_Root; }

        /// Whether `node` is one of the eight preallocated nodes (tests).
        bool IsBufferNode(const ComEnvirNode* node) const;
        size_t freeCount() const { return m_Free.size(); }
        /// Extra nodes made so far (kept for reuse).
        size_t extraCount() const { return m_Extra.size(); }

    private:
        std::array<ComEnvirNode, BufferCount> m_Buffer;
        std::vector<ComEnvirNode*> m_Free;
        std::vector<std::unique_ptr<ComEnvirNode>> m_Extra;
        size_t m_ExtraUsed = 0;
        ComEnvirNode* m_Root = nullptr;
    };

    EnvironmentDriver* m_EnvDriver = nullptr;
    GlobalBrightnessDriver m_BrightnessDriver;
    LightingDriver m_LightingDriver;
    SkyBoxDriver m_SkyBoxDriver;
    FogDriver m_FogDriver;
    ComEnvirMgr m_EnvMgr;
    ComEnvir m_ComEnvirDayBase = ComEnvir::DefaultBase();
    ComEnvir m_ComEnvirNightBase = ComEnvir::DefaultBase();

    void Init(EnvironmentDriver* driver, const LightData& lightData, const SkyBoxData& skyBoxData,
              std::shared_ptr<engine::Object> volume);
    void Destroy();
    void Enable(bool enable);
    void PreUpdate() { m_EnvMgr.Reset(); }
    void SetBaseEnvir(const ComEnvir& day, const ComEnvir& night) {
        m_ComEnvirDayBase = day;
        m_ComEnvirNightBase = night;
    }
    /// Joins the weather-default looks on the start side of the fade (the caller's looks are
    /// copied into the tree and combined there).
    void SetWeatherDefaultEnvir(const ComEnvir& day, const ComEnvir& night);
    /// Joins a weather look on the end side of the fade.
    void SetWeatherEnvir(const ComEnvir& day, const ComEnvir& night);
    void PostUpdate();
    void DoApply(render::CommandBuffer& cmd) const;
    void UpdateData(const LightData& lightData, const SkyBoxData& skyBoxData, std::shared_ptr<engine::Object> volume);
    void SetFlashAddedColor(Color added) { m_BrightnessDriver.SetFlashAddedColor(added); }

private:
    ComEnvirNode* Join(const ComEnvir& day, const ComEnvir& night);
};

}  // namespace stalwyn::environment
