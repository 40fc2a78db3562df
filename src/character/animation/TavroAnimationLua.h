#pragma once
// What the scripts use of the animation player: attach or find the component on a character
// node, load clip sets by logical name with fallback clips, add single clips, prefetch and
// release clips in the cache, play, stop and sample by logical name, read and write time, speed
// and root motion, and keep the fallback table. Every continuation runs on the main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "character/animation/TavroAnimation.h"
#include "platform/engine/Node.h"

namespace stalwyn::TavroAnim {

class TavroAnimationLua {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    using ComPtr = std::shared_ptr<TavroAnimation>;
    /// Logical clip name to clip path, in the order the set is loaded.
    using Config = std::vector<std::pair<std::string, std::string>>;
    using ComCallback = std::function<void(const ComPtr&)>;
    using Callback = std::function<void()>;

    static ComPtr GetAnimation(const NodePtr& node);
    static ComPtr GetTavroAnimationCom(const NodePtr& node, bool isAdd = false);
    /// `onComplete` gets the component; an error inside the load calls it with null instead.
    static void LoadAnimationClipsAsync(const ComPtr& component, const Config& configData, int tag = 0,
                                        ComCallback onComplete = nullptr);
    static void AddClipAsync(const ComPtr& component, const std::string& name, const std::string& clipPath,
                             int layer, ComCallback onCompleted);
    /// A negative layer raises std::out_of_range("Layer must be greater than zero."), as does
    /// SetLayer; AddClipAsync logs it as the exception of its load.
    static void AddClip(const ComPtr& component, const std::string& name, const std::string& clipPath,
                        int layer = 0, int mode = 0);
    static void OncePlayClip(const NodePtr& node, const std::string& clipName, const std::string& clipPath,
                             float fadeLength = 0.0f, float fixedTime = 0.0f, ComCallback onCompleted = nullptr);
    static void LoadAnimationClipsToPool(const Config& configData, Callback onCompleted);
    static void LoadAnimationClipsToPoolSync(const Config& configData, Callback onCompleted);
    static void UnloadAnimationClipsFromPool(const Config& configData);
    static void ClearUnusedClips();
    static void Play(const ComPtr& component, const std::string& name, float fadeLength = 0.15f,
                     float fixedTime = 0.0f);
    static void Stop(const ComPtr& component, const std::string& name);
    static void Sample(const ComPtr& component, const std::string& name, float fixedTime);
    static void SetLayer(const ComPtr& component, const std::string& name, int layer);
    static void StopAutoUpdate(const ComPtr& component, bool isStop = true);
    static void UpdateAnimation(const ComPtr& component, float deltaTime);
    static bool IsPlaying(const ComPtr& component, const std::string& name);
    static bool IsContains(const ComPtr& component, const std::string& name);
    static void SetNormalizedTime(const ComPtr& component, const std::string& name, float value);
    static float GetNormalizedTime(const ComPtr& component, const std::string& name);
    static void SetTime(const ComPtr& component, const std::string& name, float time);
    static float GetTime(const ComPtr& component, const std::string& name);
    static float GetClipLength(const ComPtr& component, const std::string& name);
    static void SetSpeed(const ComPtr& component, float speed);
    static float GetSpeed(const ComPtr& component);
    static std::string GetName(const ComPtr& component, const std::string& name);
    static std::string GetClipName(const ComPtr& component, const std::string& name);
    static void SetRootMotion(const ComPtr& component, bool enable);
    static void SetBackupClipConfig(int tag, const std::map<std::string, std::string>& table);
    static std::optional<std::string> GetBackupClipPath(int tag, const std::string& name);

    /// Forgets the fallback tables (the character module's shutdown).
    static void Shutdown();

private:
    static void RunAddClipAsync(const ComPtr& component, const std::string& name, const std::string& clipPath,
                                int layer, engine::WrapMode mode, ComCallback onCompleted);
};

}  // namespace stalwyn::TavroAnim
