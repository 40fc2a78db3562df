#pragma once
// The material-animation track of skills: bound to a character's node, each clip binds the
// groups of its MaterialAnimationData to renderers and their own material instances below the
// node, captures the animated values before touching them, writes the curves at the clip's
// normalised time every frame and puts the captured values back when the clip ends. One clip is
// evaluated per frame: the first with a weight above 0.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "character/effects/MaterialAnimationData.h"
#include "platform/render/Renderer.h"
#include "platform/timeline/PlayableBehaviour.h"
#include "platform/timeline/TimelineAsset.h"

namespace stalwyn {

class MaterialAnimationClip;

class MaterialAnimationBehaviour : public engine::PlayableBehaviour {
public:
    struct RuntimeBinding {
        std::shared_ptr<const MatAniGroupData> Group;
        std::weak_ptr<render::Renderer> TargetRenderer;
        std::weak_ptr<render::Material> TargetMaterial;
        std::map<std::string, MaterialDefaultValue> DefaultValues;
    };

    explicit MaterialAnimationBehaviour(std::shared_ptr<const MaterialAnimationClip> clip) : clip(std::move(clip)) {}

    std::shared_ptr<const MaterialAnimationClip> clip;
    std::vector<RuntimeBinding> _bindings;

    /// Binds the groups below `roleRoot` once; later calls keep the first bindings.
    void Bind(engine::Node* roleRoot);
    /// The material bound for this very group, or null.
    std::shared_ptr<render::Material> TryGetBoundMaterial(const MatAniGroupData* group) const;
    /// Writes every captured value back; the bindings and captures stay for a replay.
    void RecoverAllDefaultValues();

    void OnPlayableCreate(engine::Playable) override { _bindings.clear(); }
    void OnBehaviourPause(engine::Playable, const engine::FrameData&) override { RecoverAllDefaultValues(); }

private:
    void RecordDefaultValues(RuntimeBinding& binding);
    static std::shared_ptr<render::Renderer> FindRenderer(engine::Node* root, const std::string& name);
    static std::shared_ptr<render::Material> FindMaterial(const std::vector<std::shared_ptr<render::Material>>& materials,
                                                          const std::string& name);
};

class MaterialAnimationClip : public engine::PlayableAsset,
                              public std::enable_shared_from_this<MaterialAnimationClip> {
public:
    std::shared_ptr<MaterialAnimationData> data;

    double duration() const override { return 1.0; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director,
                                                               engine::Node* owner) override;
    /// The empty text: the clip adds nothing to the skill scripts' configuration.
    std::string ExportLua() const { return {}; }
    /// Registers the track kind "MaterialAnimationTrack" (idempotent).
    static void RegisterTrack();
};

/// Evaluates the active clip's groups each frame on the bound node.
class MaterialAnimationMixer : public engine::PlayableBehaviour {
public:
    MaterialAnimationMixer(engine::PlayableDirector& director, const engine::TrackAsset& track)
        : director_(&director), track_(&track) {}
    void ProcessFrame(engine::Playable playable, const engine::FrameData&, engine::Object* playerData) override;

private:
    engine::PlayableDirector* director_;
    const engine::TrackAsset* track_;
};

/// A preset of a shader's animatable properties for the editor's lists.
struct MaterialPropertyPresetItem {
    std::string DisplayName;
    std::string PropertyName;
    MaterialPropertyValueType ValueType = MaterialPropertyValueType::Float;
    /// DisplayName, or "<property>[<property>]" without one.
    std::string GetDisplayName() const;
};

struct MaterialPropertyPreset {
    std::string ShaderName;
    std::vector<MaterialPropertyPresetItem> PrItems;
};

struct MaterialPropertyPresets {
    static const std::vector<MaterialPropertyPreset>& Items();
    static const std::vector<MaterialPropertyPresetItem>& s_Empty();
    /// The items of the first preset of that shader, or the empty list.
    static const std::vector<MaterialPropertyPresetItem>& GetProperties(const std::string& shaderName);
};

}  // namespace stalwyn
