/*
 * Plays baked clips by writing shader values into each renderer's property block. Play stamps a
 * clip with its start time, starts a fade routine and, where a follow-up is due, a second routine
 * that waits for the clip's end. Freezing stops the routines and holds the frame reached; resuming
 * shifts the start time by the frozen span and rebuilds the wait. The current clip vector and the
 * pending step must stay in line with the running routines, so Play stops the old ones before
 * starting its own.
 */
#include "character/skinning/GPUAnimationController.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Shader.h"

namespace stalwyn::TA {

// The time since the scene was loaded while the game runs, the real time since start-up while a
// scene is only being edited.
float GetAnimationDriveTime() {
    return static_cast<float>(engine::Application::isPlaying() ? engine::Time::timeSinceLevelLoad()
                                                               : engine::Time::realtimeSinceStartup());
}

// The start time is taken at the call, so the value suits only a playback that begins now. A
// looping clip of 60 frames at row 120, asked for at 12.5 s, gives (12.5, 60, 1, 120).
Vector4 AnimationDatas::GetSTBO() const {
    return {GetAnimationDriveTime(), static_cast<float>(FrameLength), IsLoop ? 1.0f : 0.0f,
            static_cast<float>(PixelRowStartOffset)};
}

// The id is looked up on first use and then shared by all controllers, as in the three functions
// below.
int GPUAnimationController::STBOId() {
    static const int id = render::Shader::PropertyToID("_STBO");
    return id;
}
int GPUAnimationController::STBO2Id() {
    static const int id = render::Shader::PropertyToID("_STBO2");
    return id;
}
int GPUAnimationController::FadePercentId() {
    static const int id = render::Shader::PropertyToID("_FadePercent");
    return id;
}
int GPUAnimationController::FrameRateId() {
    static const int id = render::Shader::PropertyToID("_FrameRate");
    return id;
}

// The flag is set before idle starts, so that the first OnEnable returns early and doesn't replace
// idle with a random clip.
void GPUAnimationController::Awake() {
    startInitial = true;
    Play(IdelName);
}

void GPUAnimationController::OnEnable() {
    if (startInitial) {
        engine::Console::Log("first start skip enable");
        startInitial = false;
        return;
    }
    // A positive pause time means a clip is being held, and that clip is resumed. A random one is
    // chosen only when nothing is held.
    if (AutoPlay && m_PauseTime <= 0.0f) PlayRandom();
    else if (m_PauseTime > 0.0f) PauseState(false);
}

void GPUAnimationController::OnDisable() { PauseState(true); }

// The position in `AnimationNames` is used as an index into `animationDatas`, so both lists must
// keep the same order. An unknown name becomes -1, which the overload below clamps to the first
// clip.
void GPUAnimationController::Play(const std::string& aniName) {
    const auto it = std::find(AnimationNames.begin(), AnimationNames.end(), aniName);
    Play(it == AnimationNames.end() ? -1 : static_cast<int>(it - AnimationNames.begin()));
}

void GPUAnimationController::Play(int index) {
    engine::Console::Log((node() ? node()->name() : std::string()) + " play " + std::to_string(index));
    const int count = static_cast<int>(animationDatas.size());
    if (count == 0) return;
    // A new clip replaces a held one, so a later PauseState(false) finds nothing to resume.
    m_PauseTime = 0.0f;
    index = std::clamp(index, 0, count - 1);
    m_CurrentIndex = index;
    StopAllCoroutines();
    pendingIndex_ = kNone;
    const AnimationDatas& clip = animationDatas[static_cast<size_t>(index)];
    m_currentSTBO = clip.GetSTBO();
    m_currentFrameRate = clip.FrameRate;
    if (!isActiveAndEnabled()) {
        // Routines need an active host: the values land at once.
        WriteAll(m_currentSTBO, m_currentSTBO, 0.0f, m_currentFrameRate);
        return;
    }
    StartCoroutine(FadeAnimation(m_currentSTBO, true));
    const float rate = clip.FrameRate > 0.0f ? clip.FrameRate : 30.0f;
    if (AutoPlay) {
        int repeats = 1;
        // The upper bound is exclusive: the default range of 2 to 5 gives 2, 3 or 4 rounds.
        if (clip.IsLoop) repeats = engine::Random::Global().Range(AutoPlayLoopRange.x, AutoPlayLoopRange.y);
        // Three rounds of 60 frames at 30 frames per second allot 6 s. With a FadeTime of 0.5 the
        // next clip is due after 5.5 s, so its fade covers the tail of this one.
        const float allotted = static_cast<float>(repeats) * static_cast<float>(clip.FrameLength) / rate;
        if (allotted <= FadeTime) {
            engine::Console::Log("stop");
            StopAllCoroutines();
        }
        // These two fields mirror the wait of the routine started below. A freeze stops that
        // routine, and PauseState needs them to start it again.
        pendingIndex_ = kRandom;
        pendingAt_ = GetAnimationDriveTime() + allotted - FadeTime;
        StartCoroutine(PlayRandomUntil(allotted));
    } else if (!clip.IsLoop) {
        const auto idle = std::find(AnimationNames.begin(), AnimationNames.end(), IdelName);
        // Without an idle clip this is -1, which differs from kNone and kRandom and so still
        // counts as a pending step; Play then clamps it to clip 0.
        const int idleIndex = idle == AnimationNames.end() ? -1 : static_cast<int>(idle - AnimationNames.begin());
        pendingIndex_ = idleIndex;
        pendingAt_ = GetAnimationDriveTime() + static_cast<float>(clip.FrameLength) / rate - FadeTime;
        StartCoroutine(PlayUnitl(static_cast<float>(clip.FrameLength) / rate, idleIndex));
    }
}

void GPUAnimationController::PlayNext() {
    const int count = static_cast<int>(animationDatas.size());
    if (count > 0) Play((m_CurrentIndex + 1) % count);
}

// Steps backwards and wraps: with four clips, 0 is followed by 3.
void GPUAnimationController::PlayLast() {
    const int count = static_cast<int>(animationDatas.size());
    if (count > 0) Play(m_CurrentIndex - 1 < 0 ? count - 1 : m_CurrentIndex - 1);
}

void GPUAnimationController::PlayRandom() {
    Play(engine::Random::Global().Range(0, static_cast<int32_t>(animationDatas.size())));
}

// Each block is read before it is written, so properties set elsewhere, such as the ambient
// vectors from GPUAnimationManager, are kept.
void GPUAnimationController::WriteAll(Vector4 stbo, Vector4 stbo2, float fadePercent, float frameRate) {
    for (const auto& r : renders) {
        if (!engine::IsAlive(r)) continue;
        render::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        block.SetVector(STBOId(), stbo);
        block.SetVector(STBO2Id(), stbo2);
        block.SetFloat(FadePercentId(), fadePercent);
        block.SetFloat(FrameRateId(), frameRate);
        r->SetPropertyBlock(block);
    }
}

// During the fade the old clip stays in "_STBO" and the new one sits in "_STBO2". The closing
// WriteAll puts the new clip in both and resets the percentage, which leaves "_STBO" ready as the
// old clip of the next fade.
engine::Routine GPUAnimationController::FadeAnimation(Vector4 newSTBO, bool fade) {
    if (fade) {
        for (const auto& r : renders) {
            if (!engine::IsAlive(r)) continue;
            render::MaterialPropertyBlock block;
            r->GetPropertyBlock(block);
            block.SetVector(STBO2Id(), newSTBO);
            block.SetFloat(FadePercentId(), 0.0f);
            block.SetFloat(FrameRateId(), m_currentFrameRate);
            r->SetPropertyBlock(block);
        }
        float timer = 0.0f;
        // With a FadeTime of 0 the loop is skipped and the closing write follows directly.
        while (timer < FadeTime) {
            timer += engine::Time::deltaTime();
            const float percent = FadeTime > 0.0f ? timer / FadeTime : 1.0f;
            for (const auto& r : renders) {
                if (!engine::IsAlive(r)) continue;
                render::MaterialPropertyBlock block;
                r->GetPropertyBlock(block);
                block.SetFloat(FadePercentId(), percent);
                r->SetPropertyBlock(block);
            }
            co_await engine::NextFrame{};
        }
    }
    WriteAll(newSTBO, newSTBO, 0.0f, m_currentFrameRate);
}

// `time` runs to the end of the clip, and the wait is FadeTime shorter. Callers that know only the
// remaining wait must add FadeTime first, as PauseState does.
engine::Routine GPUAnimationController::PlayRandomUntil(float time) {
    co_await engine::WaitForSeconds{time - FadeTime};
    pendingIndex_ = kNone;
    PlayRandom();
}

engine::Routine GPUAnimationController::PlayUnitl(float time, int index) {
    co_await engine::WaitForSeconds{time - FadeTime};
    pendingIndex_ = kNone;
    Play(index);
}

void GPUAnimationController::PauseState(bool pause) {
    if (pause) {
        // A non-zero pause time marks the frozen state; a second freeze must not overwrite the
        // moment of the first.
        if (m_PauseTime != 0.0f) return;
        // This also ends a running fade. The values below come from the incoming clip, so a freeze
        // in mid-fade shows that clip alone.
        StopAllCoroutines();
        m_PauseTime = GetAnimationDriveTime();
        // At least 1, so the remainder below never divides by zero when no clip has been played
        // yet.
        const float length = std::max(m_currentSTBO.y, 1.0f);
        const float reached = std::fmod((m_PauseTime - m_currentSTBO.x) * m_currentFrameRate, length);
        // The held frame is put into the row offset of a copy, since resuming needs the original
        // row. A 60-frame clip at row 120, started at 10 s and frozen at 13 s, has run 90 frames
        // at 30 per second; the remainder is 30, so row 150 is held.
        Vector4 held = m_currentSTBO;
        held.w += std::isfinite(reached) ? reached : 0.0f;
        for (const auto& r : renders) {
            if (!engine::IsAlive(r)) continue;
            render::MaterialPropertyBlock block;
            r->GetPropertyBlock(block);
            block.SetVector(STBOId(), held);
            block.SetFloat(FrameRateId(), 0.0f);
            block.SetFloat(FadePercentId(), 0.0f);
            r->SetPropertyBlock(block);
        }
        return;
    }
    if (!(m_PauseTime > 0.0f)) return;
    const float frozen = GetAnimationDriveTime() - m_PauseTime;
    // Moving the start keeps the elapsed time: started at 10 s, frozen at 13 s and resumed at 20
    // s, the clip now starts at 17 s and is still 3 s in.
    m_currentSTBO.x += frozen;
    m_PauseTime = 0.0f;
    WriteAll(m_currentSTBO, m_currentSTBO, 0.0f, m_currentFrameRate);
    // The step that was waiting when the controller froze waits out what was left of it.
    if (pendingIndex_ == kNone || !isActiveAndEnabled()) return;
    pendingAt_ += frozen;
    const float left = std::max(pendingAt_ - GetAnimationDriveTime(), 0.0f);
    if (pendingIndex_ == kRandom) StartCoroutine(PlayRandomUntil(left + FadeTime));
    else StartCoroutine(PlayUnitl(left + FadeTime, pendingIndex_));
}

// The order must match the names in Start: entries 0 to 2 go to the "_shA" vectors, 3 to 5 to the
// "_shB" ones and 6 to "_shCr".
std::vector<Vector4> GPUAnimationManager::GetShs(const render::SphericalHarmonicsL2& sh) {
    std::vector<Vector4> out;
    out.reserve(7);
    for (int c = 0; c < 3; ++c) out.emplace_back(sh(c, 1), sh(c, 2), sh(c, 3), sh(c, 0));
    for (int c = 0; c < 3; ++c) out.emplace_back(sh(c, 4), sh(c, 5), sh(c, 6), sh(c, 7));
    out.emplace_back(sh(0, 8), sh(1, 8), sh(2, 8), 1.0f);
    return out;
}

void GPUAnimationManager::Start() {
    static const char* kNames[] = {"_shAr", "_shAg", "_shAb", "_shBr", "_shBg", "_shBb", "_shCr"};
    for (const auto& controller : Controllers) {
        // Fewer than seven vectors would be read out of range below, so such a controller keeps
        // its renderers' lighting unchanged.
        if (!engine::IsAlive(controller) || !controller->node() || controller->CustomSH.size() < 7) continue;
        for (const auto& r : controller->node()->GetComponentsInChildren<render::MeshRenderer>(false)) {
            render::MaterialPropertyBlock block;
            r->GetPropertyBlock(block);
            for (size_t i = 0; i < 7; ++i) block.SetVector(render::Shader::PropertyToID(kNames[i]), controller->CustomSH[i]);
            r->SetPropertyBlock(block);
        }
    }
}

// The strings are the names content refers to, so a member can be renamed freely while its string,
// "IdelName" included, has to stay.
void RegisterGPUAnimationControllerType() {
    reflect::Record<AnimationDatas>("AnimationDatas")
        .Field("Name", &AnimationDatas::Name)
        .Field("AniIndex", &AnimationDatas::AniIndex)
        .Field("IsLoop", &AnimationDatas::IsLoop)
        .Field("PixelRowStartOffset", &AnimationDatas::PixelRowStartOffset)
        .Field("FrameLength", &AnimationDatas::FrameLength)
        .Field("FrameRate", &AnimationDatas::FrameRate)
        .Field("AnimationLerp", &AnimationDatas::AnimationLerp);
    reflect::Class<GPUAnimationController>("GPUAnimationController")
        .Base<engine::Component>()
        .Field("AutoPlay", &GPUAnimationController::AutoPlay)
        .Field("AutoPlayLoopRange", &GPUAnimationController::AutoPlayLoopRange)
        .Field("IdelName", &GPUAnimationController::IdelName)
        .Field("AnimationDatas", &GPUAnimationController::animationDatas)
        .Field("AnimationNames", &GPUAnimationController::AnimationNames)
        .Field("FadeTime", &GPUAnimationController::FadeTime)
        .Field("CustomSH", &GPUAnimationController::CustomSH)
        .Field("renders", &GPUAnimationController::renders);
    reflect::Class<GPUAnimationManager>("GPUAnimationManager")
        .Base<engine::Component>()
        .Field("Controllers", &GPUAnimationManager::Controllers);
}

}  // namespace stalwyn::TA
