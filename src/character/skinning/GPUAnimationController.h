#pragma once
// Texture-baked vertex animation for scene props: tells the shader which baked clip to show
// ("_STBO": start time, frame count, loop flag, first pixel row) and when it began, cross-fades
// to the next clip ("_STBO2" by "_FadePercent"), can keep choosing random clips by itself, and
// freezes on a frame while disabled. `GPUAnimationManager` hands each controller's fixed ambient
// lighting to its renderers once at start.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/math/Random.h"
#include "platform/engine/Routine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/lighting/SphericalHarmonicsL2.h"

namespace stalwyn::TA {

struct AnimationDatas {
    using ContentRecord = void;  // content writes a clip field by field
    std::string Name;
    int32_t AniIndex = 0;
    bool IsLoop = false;
    int32_t PixelRowStartOffset = 0;
    int32_t FrameLength = 0;
    float FrameRate = 30.0f;
    bool AnimationLerp = false;

    /// The clip value with the drive time of the moment as its start.
    Vector4 GetSTBO() const;
};

/// The drive time: the time since the scene was loaded while the game runs, the real time since
/// start-up while a scene is only being edited.
float GetAnimationDriveTime();

class GPUAnimationController : public engine::Component {
public:
    GPUAnimationController() : Component("GPUAnimationController") {}

    bool AutoPlay = true;
    /// From (inclusive) and to (exclusive).
    glm::ivec2 AutoPlayLoopRange{2, 5};
    std::string IdelName = "idle";
    std::vector<AnimationDatas> animationDatas;
    std::vector<std::string> AnimationNames;
    float FadeTime = 0.5f;
    std::vector<Vector4> CustomSH;
    std::vector<std::shared_ptr<render::MeshRenderer>> renders;

    void Play(const std::string& aniName);
    void Play(int index);
    void PlayNext();
    void PlayLast();
    void PlayRandom();
    void PlayIdle() { Play(IdelName); }
    void PauseState(bool pause);

    int currentIndex() const { return m_CurrentIndex; }
    float pauseTime() const { return m_PauseTime; }
    Vector4 currentSTBO() const { return m_currentSTBO; }

    static int STBOId();
    static int STBO2Id();
    static int FadePercentId();
    static int FrameRateId();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FadeAnimation(Vector4 newSTBO, bool fade);
    engine::Routine PlayRandomUntil(float time);
    engine::Routine PlayUnitl(float time, int index);
    void WriteAll(Vector4 stbo, Vector4 stbo2, float fadePercent, float frameRate);

    float m_PauseTime = 0.0f;
    int32_t m_CurrentIndex = 0;
    Vector4 m_currentSTBO{0.0f};
    float m_currentFrameRate = 30.0f;
    bool startInitial = false;
    // The auto-play or return step waiting to run: at which drive time, and which index
    // (kRandom for a random one). A freeze keeps it, so the resumed clip goes on as it would have.
    static constexpr int kNone = -3, kRandom = -2;
    int pendingIndex_ = kNone;
    float pendingAt_ = 0.0f;
};

class GPUAnimationManager : public engine::Component {
public:
    GPUAnimationManager() : Component("GPUAnimationManager") {}
    std::vector<std::shared_ptr<GPUAnimationController>> Controllers;
    void CollectInfo() {}

    /// The seven vectors a controller's `CustomSH` holds, from baked harmonics: per channel its
    /// linear terms then its constant, per channel its first four quadratic terms, and last the
    /// fifth quadratic term of the three channels with 1. Nothing in the client calls it; the
    /// values are baked into the content by the tools that do.
    static std::vector<Vector4> GetShs(const render::SphericalHarmonicsL2& sh);

protected:
    void Start() override;
};

/// Registers the controller, its clip record and the manager for content.
void RegisterGPUAnimationControllerType();

}  // namespace stalwyn::TA
