/*
 * Swaps materials on renderers when a clip starts and puts the old ones back when it stops.
 * ReadOverride parses the bindings, and OnStart resolves each one below the target node, saves the
 * renderer's shared materials and replaces one slot. OnStop writes the saved arrays back.
 * originalMaterials carries the state between the two, so a renderer has to be saved there before
 * its array is first changed.
 */
#include "sequences/skill/MaterialOverrideTrack.h"

#include "platform/engine/Node.h"
#include "platform/json/CheckedJson.h"
#include "platform/reflect/ContentError.h"
#include "platform/render/MaterialJson.h"
#include "sequences/skill/DTBaseTrackAsset.h"
#include "sequences/skill/SkillJson.h"

namespace stalwyn {

namespace {

constexpr size_t kMaxBindings = 16;

std::shared_ptr<engine::PlayableAsset> ReadOverride(const nlohmann::json& fields, std::string_view path) {
    skilljson::OnlyKeys(fields, path, {"bindings", "targetName"});
    auto clip = std::make_shared<MaterialOverrideClip>();
    clip->targetName = skilljson::Text(fields, "targetName", path);
    if (const auto* list = skilljson::List(fields, "bindings", kMaxBindings, path)) {
        const std::string at = json::Key(path, "bindings");
        for (size_t i = 0; i < list->size(); ++i) {
            const auto& entry = (*list)[i];
            const std::string bat = json::Index(at, i);
            skilljson::OnlyKeys(entry, bat, {"rendererPath", "materialIndex", "newMaterial"});
            MaterialOverrideBinding binding;
            binding.rendererPath = skilljson::Text(entry, "rendererPath", bat);
            // The accepted range is -1 to 64, but whether an index has an effect is decided in
            // OnStart, where the renderer's number of materials is known.
            binding.materialIndex = skilljson::Int(entry, "materialIndex", 0, bat, -1, 64);
            if (const auto* material = json::Find(entry, "newMaterial", bat)) {
                const std::string mat = json::Key(bat, "newMaterial");
                if (!material->is_object()) json::Fail(mat, "expected a material object");
                try {
                    // Parse works on text, so the object is written out again first. A
                    // ContentError is reported as a JSON failure at this material's path, like the
                    // other errors of this reader.
                    binding.newMaterial = render::MaterialJson::Parse(material->dump(), mat);
                } catch (const reflect::ContentError& e) {
                    json::Fail(mat, e.what());
                }
            }
            clip->bindings.push_back(std::move(binding));
        }
    }
    return clip;
}

}  // namespace

std::shared_ptr<render::Renderer> MaterialOverrideBehaviour::FindRenderer(engine::Node* root, const std::string& path) {
    if (!engine::IsAlive(root)) return nullptr;
    // An empty path means the target node itself, not a search below it.
    if (path.empty()) return root->GetComponent<render::Renderer>();
    auto node = root->Find(path);
    return node ? node->GetComponent<render::Renderer>() : nullptr;
}

void MaterialOverrideBehaviour::OnStart(engine::Object* binding) {
    auto* clip = GetData<MaterialOverrideClip>();
    if (clip == nullptr) return;
    std::shared_ptr<engine::Node> target = clip->targetObject.lock();
    // The clip's own target comes first; the track's bound node is used only when that one is
    // unset or no longer alive.
    if (!engine::IsAlive(target))
        if (auto* node = dynamic_cast<engine::Node*>(binding))
            target = std::static_pointer_cast<engine::Node>(node->shared_from_this());
    targetObject = target;
    bindings = clip->bindings;
    if (!engine::IsAlive(target)) return;
    for (const auto& entry : bindings) {
        auto renderer = FindRenderer(target.get(), entry.rendererPath);
        // A renderer with two materials accepts index 0 or 1. With 2 or -1 this binding is skipped
        // and the remaining ones still apply.
        if (!renderer || entry.materialIndex < 0 ||
            static_cast<size_t>(entry.materialIndex) >= renderer->sharedMaterials.size())
            continue;
        originalMaterials.try_emplace(renderer, renderer->sharedMaterials);  // the first saved array wins
        // Starts from the current array, not the saved one, so bindings on the same renderer add
        // up: after index 0 and then index 1, both slots are replaced while the saved array still
        // holds both originals.
        auto replaced = renderer->sharedMaterials;
        replaced[static_cast<size_t>(entry.materialIndex)] = entry.newMaterial;
        renderer->sharedMaterials = std::move(replaced);
    }
}

void MaterialOverrideBehaviour::OnStop(engine::Object*) {
    // A renderer that was destroyed in the meantime is skipped. For the others the whole array
    // goes back, not just the replaced slots.
    for (auto& [weak, saved] : originalMaterials)
        if (auto renderer = weak.lock(); engine::IsAlive(renderer)) renderer->sharedMaterials = saved;
    // Emptied so that the next OnStart saves the arrays as they are then; try_emplace would keep
    // an old entry.
    originalMaterials.clear();
}

void MaterialOverrideClip::RegisterTrack() {
    engine::TrackTypes::Register(DTBaseTrackAsset::Kind("MaterialOverrideTrack", &ReadOverride));
}

}  // namespace stalwyn
