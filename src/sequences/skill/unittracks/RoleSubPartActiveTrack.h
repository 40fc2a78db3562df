#pragma once
// The role sub-part track: while a clip plays, a part of a character model (a weapon, an
// accessory, a body part) is switched on or off, and put back when the clip ends. The clip names
// the part by its path below the model's root. With a reference part set in the editor the switch
// applies to that path on every copy of the model beside the reference model; without one, to the
// path on the skin nodes of the sequence owner's own units ("Entitys/OwnUnit").
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn {

namespace engine {
class Node;
}
class CacheUnitState;

class RoleSubPartActiveBehaviour : public engine::PlayableBehaviour {
public:
    using NodePtr = std::shared_ptr<engine::Node>;

    std::weak_ptr<engine::Node> owner;
    std::weak_ptr<engine::Node> targetObject;
    std::string goPath;
    bool active = false;
    /// Each switched node's own active flag before its first switch of this play.
    std::map<std::weak_ptr<engine::Node>, bool, std::owner_less<>> _originActiveMap;

    void OnPlayableDestroy(engine::Playable) override { RestoreActive(); }
    void OnBehaviourPlay(engine::Playable, const engine::FrameData&) override { SetActive(active); }
    void OnBehaviourPause(engine::Playable, const engine::FrameData&) override { RestoreActive(); }

    /// Switches every node found; a node's flag is recorded the first time it is switched.
    void SetActive(bool state);
    /// Puts every recorded node that still lives back on its recorded flag and forgets them.
    void RestoreActive();
    /// The nodes the clip switches, found afresh at each call.
    std::vector<NodePtr> GetSamePathObjects() const;
    /// The reference part's ancestor one level per segment of goPath (empty segments count);
    /// null when the chain of parents runs out.
    NodePtr GetModelRoot() const;
    /// The part below each of the owner's units that is one of the unit's skin nodes.
    std::vector<NodePtr> FindObjectsByOwner() const;
    /// In the unit's skin-node list, or else carrying a renderer.
    static bool IsSkinObject(const CacheUnitState* cache, const engine::Node& node);
};

class RoleSubPartActiveClip : public engine::PlayableAsset {
public:
    /// The part on the reference model; set by the editor, never read from a file.
    std::weak_ptr<engine::Node> targetObject;
    std::string goPath;
    bool active = false;

    double duration() const override { return 0.5; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director,
                                                               engine::Node* owner) override;
    /// "goPath = "<goPath>", active = true|false"; empty without a path.
    std::string ExportLua() const;
    /// Registers the track kind "RoleSubPartActiveTrack" (idempotent).
    static void RegisterTrack();
};

}  // namespace stalwyn
