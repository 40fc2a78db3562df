/*
 * Reads shadow-distance clips and, each frame, writes one weighted distance to the bound
 * component. Registration hands the timeline a binding lookup, a clip reader and a mixer factory.
 * The mixer compares the component's distance with its own last write, which is how it tells an
 * outside change from its own result.
 */
#include "rendering/tracks/GraphicsSetTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Node.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TrackTypes.h"
#include "rendering/tracks/ClipFields.h"

namespace stalwyn::rendering {

bool Approximately(float a, float b) {
    // The comparison below is strict, so the denormal floor is what lets two zeros match. At 100
    // the tolerance is about 0.0001.
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::abs(b - a) < tolerance;
}

void GraphicsSetMixerBehaviour::ProcessFrame(engine::Playable mixer, const engine::FrameData&,
                                             engine::Object* playerData) {
    m_TrackBinding = dynamic_cast<GraphicsSetComponent*>(playerData);
    if (m_TrackBinding == nullptr || mixer.graph == nullptr) return;
    const float current = m_TrackBinding->ShadowDistance();
    // Has to come before this frame's write. On the first frame the assigned value is still 0, so
    // a non-zero distance is taken as the default.
    if (!Approximately(current, m_AssignedShadowDistance)) m_DefaultShadowDistance = current;
    float weights = 0.0f;
    float sum = 0.0f;
    const int count = mixer.graph->GetInputCount(mixer);
    for (int i = 0; i < count; ++i) {
        auto clip = std::dynamic_pointer_cast<GraphicsSetBehaviour>(director_.GetClipBehaviour(&track_, i));
        if (!clip) continue;
        const float w = mixer.graph->GetInputWeight(mixer, i);
        weights += w;
        sum += w * clip->ShadowDistance;
    }
    // The default fills the weight the clips leave: default 50 and one clip of 100 at weight 0.25
    // give 25 + 37.5 = 62.5. A total weight of 1.5 gives the default a share of -0.5.
    const float value = sum + (1.0f - weights) * m_DefaultShadowDistance;
    m_AssignedShadowDistance = value;
    m_TrackBinding->setShadowDistance(value);
}

namespace {

std::shared_ptr<engine::Object> GraphicsSetOn(engine::Node& node) { return node.GetComponent<GraphicsSetComponent>(); }

std::shared_ptr<engine::PlayableAsset> ReadGraphicsSet(const nlohmann::json& fields, std::string_view path) {
    auto clip = std::make_shared<GraphicsSetClip>();
    ClipFields reader(fields, path);
    reader.Float("ShadowDistance", clip->template_.ShadowDistance);
    reader.Done();
    return clip;
}

}  // namespace

void RegisterGraphicsSetTrack() {
    engine::TrackType type;
    type.name = "GraphicsSetTrack";
    type.targetType = "GraphicsSetComponent";
    type.bindingOn = &GraphicsSetOn;
    type.readClip = &ReadGraphicsSet;
    type.makeMixer = [](engine::PlayableDirector& director, const engine::TrackAsset& track)
        -> std::shared_ptr<engine::PlayableBehaviour> { return std::make_shared<GraphicsSetMixerBehaviour>(director, track); };
    engine::TrackTypes::Register(std::move(type));
}

void UnregisterGraphicsSetTrack() { engine::TrackTypes::Unregister("GraphicsSetTrack"); }

}  // namespace stalwyn::rendering
