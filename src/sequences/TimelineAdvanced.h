#pragma once
// Binds a sequence template's tracks against the active scene's root, once, when its sequence is
// first played: `sceneBindDic` maps track full paths to scene paths below that root ("Root" is
// the root itself). A path that is not found is logged and the sequence plays with the bindings
// it had.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace stalwyn {

namespace engine {
class PlayableDirector;
}

/// One entry of `sceneBindDic`: a track full path and the scene path it binds to.
struct SceneBindPair {
    using ContentRecord = void;
    std::string Key;
    std::string Value;
};

class TimelineAdvanced : public engine::Component {
public:
    TimelineAdvanced() : Component("TimelineAdvanced") {}

    /// Track full path → scene path, in authoring order.
    std::vector<SceneBindPair> sceneBindDic;
    std::weak_ptr<engine::PlayableDirector> director;
    bool isFirst = true;

    void Bind();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int64_t playedToken_ = 0;
};

/// Registers TimelineAdvanced for content: `sceneBindDic` is a list of {"Key", "Value"} pairs.
void RegisterTimelineAdvancedType();

}  // namespace stalwyn
