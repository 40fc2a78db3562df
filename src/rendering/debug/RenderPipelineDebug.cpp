/*
 * Reads pipeline state back as text or optional numbers and changes a few settings for checks. The
 * effect switches work on one shared debug volume, which is built when first needed, rebuilt if
 * its node has been destroyed, and dropped by Reset. The other queries read the live pipeline,
 * volume, shader or camera state and do not create that volume.
 */
#include "rendering/debug/RenderPipelineDebug.h"

#include <memory>

#include "platform/engine/Node.h"
#include "platform/render/Shader.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "platform/render/volume/Volume.h"
#include "platform/render/volume/VolumeComponentTypes.h"
#include "rendering/pipeline/EffectShowcaseProfile.h"

namespace stalwyn::rendering {

namespace {
// The one debug node, shared by Profile and Reset.
std::shared_ptr<engine::Node>& DebugNode() {
    static std::shared_ptr<engine::Node> node;
    return node;
}

// Holding the pointer does not keep the node alive in the engine's sense, so a destroyed node is
// replaced here. The new profile starts with every effect off, and earlier switches are lost.
std::shared_ptr<render::VolumeProfile> Profile() {
    auto& node = DebugNode();
    if (!node || !node->IsAlive()) {
        node = engine::Node::Create("RenderPipelineDebugVolume");
        auto volume = node->AddComponent<render::Volume>();
        auto profile = MakeEffectShowcaseProfile("RenderPipelineDebug");
        // Every effect starts switched off; the script switches them one by one.
        for (const auto& c : profile->components()) c->active = false;
        volume->profile = profile;
    }
    return node->GetComponent<render::Volume>()->profile;
}
}  // namespace

// Turns the recorded sample scopes into text by counting their depth. Begin A, begin B, end, end,
// begin C, end on a camera "Main" gives "Main: A[B] C". Scopes deeper than the second level are
// listed flat in the same brackets: B containing D inside A reads "A[B D]".
std::string RenderPipelineDebug::FramePasses() {
    std::string out;
    for (const auto& record : render::RenderPipeline::lastFrame()) {
        auto camera = record.owner.lock();
        // The record holds its camera weakly, and the camera may have been destroyed since the
        // frame was rendered.
        out += camera && camera->node() ? camera->node()->name() : std::string("<gone>");
        out += ":";
        int depth = 0;
        for (const auto& op : record.cmd->ops()) {
            // The bracket is opened before it is known whether the pass has nested scopes; the
            // closing scope removes it again if nothing followed.
            if (op.kind == render::RenderOpKind::BeginSample) {
                if (depth == 0) out += " ";
                else if (out.back() != '[') out += " ";
                out += render::PipelineName(op.name);
                if (depth == 0) out += "[";
                // The depth is lowered in the condition itself, and only for EndSample, because
                // the kind is tested first; other operations leave it unchanged.
                ++depth;
            } else if (op.kind == render::RenderOpKind::EndSample && --depth == 0) {
                if (out.back() == '[') out.pop_back();
                else out += "]";
            }
        }
        out += "\n";
    }
    return out;
}

void RenderPipelineDebug::SetPostProcessing(bool on) {
    for (const auto& camera : engine::Camera::allCameras()) camera->renderPostProcessing = on;
}

// Even an unknown name makes the debug volume, since Profile() runs before the search. The pointer
// it returns is a temporary; the volume's own reference keeps the profile alive during the loop.
bool RenderPipelineDebug::SetEffectActive(const std::string& typeName, bool on) {
    for (const auto& c : Profile()->components())
        if (c->typeName() == typeName) {
            c->active = on;
            return true;
        }
    return false;
}

std::optional<double> RenderPipelineDebug::VolumeValue(const std::shared_ptr<engine::Node>& node,
                                                       const std::string& component, const std::string& field) {
    if (!engine::IsAlive(node)) return std::nullopt;
    const auto volume = node->GetComponent<render::Volume>();
    if (!engine::IsAlive(volume) || !volume->profile) return std::nullopt;
    for (const auto& c : volume->profile->components())
        if (c->typeName() == component) {
            // The first component of that type decides the result: if it lacks the field, no later
            // one is tried.
            const render::VolumeParameterBase* parameter = render::FindVolumeParameter(*c, field);
            return parameter ? render::ReadVolumeParameter(*parameter) : std::nullopt;
        }
    return std::nullopt;
}

std::optional<double> RenderPipelineDebug::ShadowDistance() {
    const auto asset = render::GraphicsSettings::currentRenderPipeline();
    return asset ? std::optional<double>(asset->shadowDistance) : std::nullopt;
}

std::optional<int> RenderPipelineDebug::ShadowCascadeCount() {
    const auto asset = render::GraphicsSettings::currentRenderPipeline();
    return asset ? std::optional<int>(asset->shadowCascadeCount) : std::nullopt;
}

std::optional<double> RenderPipelineDebug::GlobalFloat(const std::string& name) {
    const int id = render::Shader::FindPropertyID(name);
    // ID 0 stands for a name without a property, which keeps an unknown name (nil) apart from a
    // global whose value is 0.
    return id == 0 ? std::nullopt : std::optional<double>(render::Shader::GetGlobalFloat(id));
}

std::optional<int> RenderPipelineDebug::MainCameraPixelHeight() {
    const auto camera = engine::Camera::main();
    return camera ? std::optional<int>(camera->pixelHeight()) : std::nullopt;
}

// The node may already have been destroyed elsewhere, so only a live one is destroyed. Clearing
// the pointer makes the next Profile call build a fresh volume.
void RenderPipelineDebug::Reset() {
    auto& node = DebugNode();
    if (node && node->IsAlive()) engine::Object::DestroyImmediate(node);
    node.reset();
}

}  // namespace stalwyn::rendering
