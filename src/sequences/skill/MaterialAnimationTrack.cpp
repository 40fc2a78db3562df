/*
 * Plays material curves on a character's renderers. Each frame the mixer picks one clip, lets its
 * behaviour bind the clip's groups to materials below the node, then writes the slots' curves into
 * those materials. Binding finishes for all groups before the first write, so the defaults are
 * captured ahead of the behaviour's own changes, and pausing the behaviour writes them back.
 * Bindings refer to renderers and materials weakly, so one that has gone is skipped rather than
 * kept alive. The presets at the end are fixed lists of properties, looked up by shader name.
 */
#include "sequences/skill/MaterialAnimationTrack.h"

#include "platform/engine/Node.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/MaterialAnimationJson.h"

namespace stalwyn {

namespace {

std::string WithoutInstanceSuffix(std::string name) {
    static const std::string suffix = " (Instance)";
    for (size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) name.erase(at, suffix.size());
    return name;
}

// Capturing and writing share this test, so a property the curves write is one whose default was
// eligible for capture. Slots without an asset or a property name are passed over, as are
// properties the material lacks.
bool Animates(const MatAniPropSlot& slot, const render::Material& material) {
    return slot.Asset && !slot.Asset->PropertyName.empty() && material.HasProperty(slot.Asset->PropertyName);
}

std::shared_ptr<engine::PlayableAsset> ReadMaterialAnimation(const nlohmann::json& fields, std::string_view path) {
    auto clip = std::make_shared<MaterialAnimationClip>();
    clip->data = ReadMaterialAnimationData(fields, path);
    return clip;
}

std::shared_ptr<engine::PlayableBehaviour> MakeMixer(engine::PlayableDirector& director, const engine::TrackAsset& track) {
    return std::make_shared<MaterialAnimationMixer>(director, track);
}

}  // namespace

std::shared_ptr<render::Renderer> MaterialAnimationBehaviour::FindRenderer(engine::Node* root, const std::string& name) {
    if (!engine::IsAlive(root)) return nullptr;
    for (const auto& renderer : root->GetComponentsInChildren<render::Renderer>(false)) {
        // An empty name takes the first active renderer found, whatever its node is called.
        if (name.empty()) return renderer;
        if (renderer->node() && renderer->node()->name() == name) return renderer;
    }
    return nullptr;
}

// An empty name takes the first entry. Otherwise the match is by prefix: "Body" also accepts
// "Body_L1 (Instance)". The first match wins, so the order of the list matters when names share a
// beginning.
std::shared_ptr<render::Material> MaterialAnimationBehaviour::FindMaterial(
    const std::vector<std::shared_ptr<render::Material>>& materials, const std::string& name) {
    if (name.empty()) return materials.empty() ? nullptr : materials.front();
    for (const auto& material : materials)
        if (engine::IsAlive(material) && WithoutInstanceSuffix(material->name()).starts_with(name)) return material;
    return nullptr;
}

void MaterialAnimationBehaviour::RecordDefaultValues(RuntimeBinding& binding) {
    auto material = binding.TargetMaterial.lock();
    if (!binding.Group || !engine::IsAlive(material)) return;
    for (const auto& slot : binding.Group->Properties) {
        if (!Animates(slot, *material)) continue;
        const std::string& name = slot.Asset->PropertyName;
        if (binding.DefaultValues.count(name)) continue;  // the first capture wins
        binding.DefaultValues.emplace(name, MaterialDefaultValue::Capture(material.get(), name, slot.Asset->ValueType));
    }
}

void MaterialAnimationBehaviour::Bind(engine::Node* roleRoot) {
    if (!engine::IsAlive(roleRoot) || !clip || !clip->data) return;
    const auto* groups = clip->data->Groups();
    // Existing bindings mean the groups were bound earlier. The mixer calls Bind on every frame it
    // evaluates the clip, and capturing again then would store animated values as the defaults.
    if (groups == nullptr || groups->empty() || !_bindings.empty()) return;
    for (const auto& group : *groups) {
        if (!group) continue;
        RuntimeBinding binding;
        binding.Group = group;
        if (auto renderer = FindRenderer(roleRoot, group->TargetRendererName)) {
            binding.TargetRenderer = renderer;
            // The renderer's own instances: the shared materials stay untouched.
            if (auto material = FindMaterial(renderer->materials(), group->TargetMaterialName)) {
                binding.TargetMaterial = material;
                RecordDefaultValues(binding);
            }
        }
        // Added even when no renderer or material was found: the group then stays without a
        // material, and the search is not repeated on the next frame.
        _bindings.push_back(std::move(binding));
    }
}

// Compares addresses, not names, so two groups that name the same renderer and material keep
// separate bindings. The caller has to pass a group from the same clip data that Bind walked.
std::shared_ptr<render::Material> MaterialAnimationBehaviour::TryGetBoundMaterial(const MatAniGroupData* group) const {
    for (const auto& binding : _bindings)
        if (binding.Group.get() == group) return binding.TargetMaterial.lock();
    return nullptr;
}

// Before the first Bind there are no bindings, so a pause that comes that early changes nothing.
void MaterialAnimationBehaviour::RecoverAllDefaultValues() {
    for (const auto& binding : _bindings) {
        auto material = binding.TargetMaterial.lock();
        if (!engine::IsAlive(material)) continue;
        for (const auto& [name, value] : binding.DefaultValues) value.Apply(material.get(), name);
    }
}

std::shared_ptr<engine::PlayableBehaviour> MaterialAnimationClip::CreateBehaviour(engine::PlayableDirector&, engine::Node*) {
    // The clip must already be owned by a shared_ptr, as ReadMaterialAnimation creates it, or
    // shared_from_this throws. The behaviour then keeps the clip and its data alive.
    return std::make_shared<MaterialAnimationBehaviour>(shared_from_this());
}

void MaterialAnimationClip::RegisterTrack() {
    engine::TrackType type;
    type.name = "MaterialAnimationTrack";
    type.bindingOn = &engine::TrackTypes::NodeBinding;
    type.readClip = &ReadMaterialAnimation;
    type.makeMixer = &MakeMixer;
    engine::TrackTypes::Register(std::move(type));
}

void MaterialAnimationMixer::ProcessFrame(engine::Playable playable, const engine::FrameData&, engine::Object* playerData) {
    auto* root = dynamic_cast<engine::Node*>(playerData);
    engine::PlayableGraph* graph = playable.graph;
    if (root == nullptr || graph == nullptr) return;
    const int inputs = graph->GetInputCount(playable);
    for (int i = 0; i < inputs; ++i) {
        // The negated comparison also skips a weight that is NaN.
        if (!(graph->GetInputWeight(playable, i) > 0.0f)) continue;
        auto behaviour = std::dynamic_pointer_cast<MaterialAnimationBehaviour>(
            director_->GetClipBehaviour(track_, static_cast<size_t>(i)));
        // The first weighted input decides the frame: if it has no behaviour of this type, nothing
        // is written and later inputs are not tried.
        if (!behaviour) return;
        // Has to come before the writes below, because it captures the values that a later pause
        // puts back.
        behaviour->Bind(root);
        const engine::Playable input = graph->GetInput(playable, i);
        // At time 0.5 in a clip of length 2, t is 0.25. A length of 0 gives t = 0 instead of a
        // division by zero.
        const double length = graph->GetDuration(input);
        // Not clamped: a curve answers past its keys by its own wrap mode.
        const float t = length > 0.0 ? static_cast<float>(graph->GetTime(input) / length) : 0.0f;
        const auto& clip = behaviour->clip;
        const auto* groups = clip && clip->data ? clip->data->Groups() : nullptr;
        if (groups == nullptr) return;
        for (const auto& group : *groups) {
            if (!group) continue;
            auto material = behaviour->TryGetBoundMaterial(group.get());
            if (!engine::IsAlive(material)) continue;
            for (const auto& slot : group->Properties) {
                if (Animates(slot, *material)) slot.Asset->WriteTo(*material, t);
            }
        }
        return;  // one clip a frame: overlapping clips do not mix
    }
}

std::string MaterialPropertyPresetItem::GetDisplayName() const {
    // Without a display name, "_Tint" is shown as "_Tint[_Tint]".
    return DisplayName.empty() ? PropertyName + "[" + PropertyName + "]" : DisplayName;
}

const std::vector<MaterialPropertyPreset>& MaterialPropertyPresets::Items() {
    using T = MaterialPropertyValueType;
    // Built on the first call and kept until the program ends, so references handed out by Items
    // and GetProperties stay valid.
    static const std::vector<MaterialPropertyPreset> items = {
        {"Drelm/Character/BaseNew_NewStyle2_L1",
         {{"高光偏色[_SpecularColor]", "_SpecularColor", T::Color},
          {"偏色[_Tint]", "_Tint", T::Color},
          {"粗糙度[_RoughnessCtrl]", "_RoughnessCtrl", T::Float},
          {"边缘光强度[_RimColorIntensity]", "_RimColorIntensity", T::Float},
          {"亮部宽度[_RimWidth]", "_RimWidth", T::Float},
          {"亮部软硬[_RimWidthSoft]", "_RimWidthSoft", T::Float}}},
        {"Drelm/Character/HairNew_NewStyle",
         {{"偏色[_Tint]", "_Tint", T::Color},
          {"高光偏色1[_SpecTint1]", "_SpecTint1", T::Color},
          {"高光偏色2[_SpecTint2]", "_SpecTint2", T::Color}}},
        {"Drelm/Character/EyeNew_NewStyle2", {{"偏色[_Tint]", "_Tint", T::Color}}},
    };
    return items;
}

const std::vector<MaterialPropertyPresetItem>& MaterialPropertyPresets::s_Empty() {
    // A static object, because GetProperties returns a reference and needs something lasting to
    // refer to when no preset matches.
    static const std::vector<MaterialPropertyPresetItem> empty;
    return empty;
}

const std::vector<MaterialPropertyPresetItem>& MaterialPropertyPresets::GetProperties(const std::string& shaderName) {
    // The whole shader name has to match, including case and the path in front of it.
    for (const auto& preset : Items())
        if (preset.ShaderName == shaderName) return preset.PrItems;
    return s_Empty();
}

}  // namespace stalwyn
