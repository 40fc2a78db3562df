/*
 * Reads material state from the sharedMaterials lists of a character's renderers and writes
 * nothing back. The three single-value readers share one slot lookup that turns a miss into null,
 * and each maps that null to its own fallback. The snapshot does its own walk over the renderers
 * and builds plain text, so two dumps can be compared line by line.
 */
#include "character/effects/CharacterEffectDebug.h"

#include <cstdio>

#include "platform/render/Renderer.h"

namespace stalwyn {
namespace {

// An empty path means the node itself. Negative slots are refused before the cast, because -1 as
// size_t would become a huge index. The result can also be null for a slot that exists but holds
// no material.
std::shared_ptr<render::Material> SlotOf(const CharacterEffectDebug::NodePtr& node, const std::string& path,
                                         int slot) {
    if (!engine::IsAlive(node) || slot < 0) return nullptr;
    auto target = path.empty() ? node : node->Find(path);
    auto renderer = target ? target->GetComponent<render::Renderer>() : nullptr;
    if (!renderer || static_cast<size_t>(slot) >= renderer->sharedMaterials.size()) return nullptr;
    return renderer->sharedMaterials[static_cast<size_t>(slot)];
}

}  // namespace

float CharacterEffectDebug::MaterialFloat(const NodePtr& node, const std::string& rendererPath, int slot,
                                          const std::string& property) {
    auto material = SlotOf(node, rendererPath, slot);
    // A result of 0 can be a real value or a missing material.
    return material ? material->GetFloat(property) : 0.0f;
}

bool CharacterEffectDebug::MaterialKeyword(const NodePtr& node, const std::string& rendererPath, int slot,
                                           const std::string& keyword) {
    auto material = SlotOf(node, rendererPath, slot);
    return material && material->IsKeywordEnabled(keyword);
}

int CharacterEffectDebug::MaterialRenderQueue(const NodePtr& node, const std::string& rendererPath, int slot) {
    auto material = SlotOf(node, rendererPath, slot);
    return material ? material->renderQueue : -1;
}

std::string CharacterEffectDebug::MaterialSnapshot(const NodePtr& node) {
    std::string out;
    if (!engine::IsAlive(node)) return out;
    char line[256];
    for (const auto& renderer : node->GetComponentsInChildren<render::Renderer>(true)) {
        const std::string where = renderer->node() ? renderer->node()->name() : renderer->name();
        for (size_t i = 0; i < renderer->sharedMaterials.size(); ++i) {
            const auto& m = renderer->sharedMaterials[i];
            const std::string prefix = where + "[" + std::to_string(i) + "] ";
            // An empty slot still gets its line, such as "Body[1] none", so a lost material shows
            // up in a comparison.
            if (!m) {
                out += prefix + "none\n";
                continue;
            }
            out += prefix + "shader " + m->shader() + "\n";
            out += prefix + "queue " + std::to_string(m->renderQueue) + "\n";
            for (const auto& k : m->shaderKeywords()) out += prefix + "keyword " + k + "\n";
            for (const auto& p : m->disabledPasses()) out += prefix + "pass off " + p + "\n";
            for (const auto& name : m->propertyNames()) {
                const Vector4 v = m->GetVector(name);
                // %g keeps six significant digits, so 0.1234567 prints as 0.123457 and smaller
                // changes do not show.
                std::snprintf(line, sizeof line, "%s = %g %g %g %g", name.c_str(), v.x, v.y, v.z, v.w);
                out += prefix + line + "\n";
            }
        }
    }
    return out;
}

}  // namespace stalwyn
