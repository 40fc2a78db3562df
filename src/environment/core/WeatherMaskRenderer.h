#pragma once
// The weather mask of one camera: a cascaded top-down depth image of the weather occluders
// (renderers whose rendering-layer mask holds bit 32) around a centre near the camera, which
// the rain and snow shaders read to know where weather can fall. Three slices of 128 x 128
// texels cover 128, 256 and 512 world units. A slice is redrawn on its timer (1, 5 or 10 s, at
// most one timed redraw per frame), as soon as the centre moved an eighth of its half size, or
// with every other slice when the textures are new or a redraw is forced. After drawing, the
// renderer publishes the receiver constants that map a world position to mask coordinates.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/math/MathTypes.h"
#include "platform/render/pipeline/CommandBuffer.h"
#include "platform/weather/RenderTextureArray.h"

namespace stalwyn::engine {
class Camera;
class Node;
}  // namespace stalwyn::engine

namespace stalwyn::environment {

class WeatherMaskRenderer {
public:
    static constexpr int m_TextureSize = 128;
    static constexpr int m_CascadesCount = 3;
    static constexpr int k_MaxCascades = 5;
    static constexpr int k_MaskMapDepthBits = 16;
    static constexpr float k_UpdateSliceDistancePercent = 0.125f;
    static constexpr float k_CascadeFadeDistancePercent = 0.125f;
    static constexpr float k_PositionScale = 0.125f;
    static constexpr float k_PositionScaleInv = 8.0f;
    static constexpr float k_MaxHeightSupportMul = 4.0f;
    static constexpr float k_MaxHeightSupportMul2 = 8.0f;
    static constexpr float m_BaseDisPerUnitHV = 1.0f;
    static constexpr float m_BiasOffsetCoeff = 1.0f;
    static constexpr const char* m_ProfilerTag = "Render Weather Mask";
    static constexpr float UpdateSliceTime[5] = {1, 5, 10, 30, 60};
    /// The upper bound of the occluders' render queues.
    static constexpr int kMaxQueue = 2910;

    struct MaskSliceData {
        Vector2 disPerUnitHV{0.0f};
        Vector2 halfSizeHV{0.0f};
        float lastUpdateTime = 0.0f;
        Vector3 centerPos{0.0f};
        Matrix4x4 viewMatrix{1.0f};
        Matrix4x4 projectionMatrix{1.0f};
        Vector3 transformMul{0.0f};
        Vector3 transformAdd{0.0f};
    };

    /// What the mask camera culls with for the largest flagged slice.
    struct CullingParameters {
        int slice = -1;
        uint32_t cullingOptions = 0;
        Vector3 origin{0.0f};
        Vector3 cameraPosition{0.0f};
        float orthographicSize = 0.0f;
        float farClipPlane = 0.0f;
        float lodFieldOfView = 0.0f;
        int lodPixelHeight = 0;
        bool orthographic = false;
        int maximumVisibleLights = -1;
    };

    explicit WeatherMaskRenderer(uint32_t renderingLayerMask);
    ~WeatherMaskRenderer();
    WeatherMaskRenderer(const WeatherMaskRenderer&) = delete;
    WeatherMaskRenderer& operator=(const WeatherMaskRenderer&) = delete;

    void OnBeginCameraRendering(engine::Camera& camera, Vector3 center, bool force);
    /// Draws the flagged slices (largest first) and publishes the receiver constants; nothing
    /// unless the mask is in use for the camera.
    void Execute(const engine::Camera* camera, const engine::Object* prefilterMaterial);
    void OnEndCameraRendering(engine::Camera& camera);
    static void SetWeatherMaskOff(render::CommandBuffer& cmd);
    bool Setup() const { return m_CurFrameEnable; }
    static constexpr int CascadesArrayParamSize() { return m_CascadesCount; }
    bool CheckAnyRenderSliceFlag() const { return (m_RenderSliceFlag & 7) != 0; }
    void ReleaseRenderTexture();
    void ReleaseCamera();
    void Release() {
        ReleaseRenderTexture();
        ReleaseCamera();
    }

    // --- what tests and debug tools read --------------------------------------------------------
    const MaskSliceData& slice(int i) const { return m_MaskSliceDatas[static_cast<size_t>(i)]; }
    int renderSliceFlag() const { return m_RenderSliceFlag; }
    const std::array<Vector4, k_MaxCascades>& transformMul() const { return m_MaskTransformMul; }
    const std::array<Vector4, k_MaxCascades>& transformAdd() const { return m_MaskTransformAdd; }
    const CullingParameters& cullingResults() const { return m_cullingResults; }
    long long cullingCount() const { return cullings_; }
    /// The slices drawn by the last Execute, in drawing order (-1 ends the list).
    const std::array<int, m_CascadesCount + 1>& lastDrawn() const { return lastDrawn_; }
    const std::shared_ptr<render::RenderTextureArray>& maskTexture() const { return m_WeatherMaskTexture; }
    const std::shared_ptr<render::RenderTextureArray>& tempTexture() const { return m_WeatherMaskTempTexture; }
    const std::shared_ptr<engine::Node>& maskCameraNode() const { return maskCameraNode_; }
    /// The next-slice offset of the pre-filter for slice n (0 or 1).
    Vector4 NextLayerOffset(int n) const;

    /// Rounds halfway values to the even integer.
    static float RoundEven(float v);
    void CalculateSliceData(int i, Vector3 c);
    bool CheckNeedUpdateSliceData(int i, Vector3 c, float t) const;
    /// Computes the receiver constants for a camera at `p` (the values Execute publishes).
    void ComputeReceiverConstants(Vector3 p);

private:
    bool CheckAndCreateRenderTexture();
    void GetCullingResults(int slice, const engine::Camera& camera);
    void SetupWeatherMaskReceiverConstants(render::CommandBuffer& cmd, Vector3 p);

    bool m_CurFrameEnable = false;
    uint32_t m_RenderingLayerMask;
    std::shared_ptr<render::RenderTextureArray> m_WeatherMaskTempTexture;
    std::shared_ptr<render::RenderTextureArray> m_WeatherMaskTexture;
    std::shared_ptr<engine::Node> maskCameraNode_;
    std::array<MaskSliceData, k_MaxCascades> m_MaskSliceDatas{};
    std::array<Vector4, k_MaxCascades> m_MaskTransformMul{};
    std::array<Vector4, k_MaxCascades> m_MaskTransformAdd{};
    int m_RenderSliceFlag = 0;
    CullingParameters m_cullingResults;
    long long cullings_ = 0;
    std::array<int, m_CascadesCount + 1> lastDrawn_{-1, -1, -1, -1};
};

}  // namespace stalwyn::environment
