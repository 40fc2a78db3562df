/*
 * Carries trigger clips from sequence data to the listeners on a node. ReadTrigger checks a clip's
 * JSON and fills a TriggerAsset, CreateBehaviour copies that payload into a TriggerBehaviour tied
 * to the owner's component, and the playback callbacks fire the matching list with it. The
 * behaviour holds the component weakly, so it goes quiet once the component is gone. Its
 * processFrameCallFlag turns the per-frame callback into a single play event until a pause or
 * graph stop resets it.
 */
#include "sequences/TimeLineEventBehaviour.h"

#include "core/log/Log.h"
#include "platform/engine/Node.h"
#include "platform/json/CheckedJson.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TrackTypes.h"

namespace stalwyn {

void TimeLineEventBehaviour::ClearAllEvents() {
    triggerBehaviourPlayEvent.Clear();
    triggerBehaviourPauseEvent.Clear();
    guideBaseMoveEvent.Clear();
    graphStartEvent.Clear();
    graphStopEvent.Clear();
}

// This and the next three fire the same lists as a trigger clip, but with the caller's own
// payload. TriggerBehaviour does not come through here; it reaches the lists by their getters.
void TimeLineEventBehaviour::TriggerOnBehaviourPlay(double d, int64_t l, const std::string& s, const Object& o) {
    triggerBehaviourPlayEvent.FireEvent(d, l, s, o);
}
void TimeLineEventBehaviour::TriggerOnBehaviourPause(double d, int64_t l, const std::string& s, const Object& o) {
    triggerBehaviourPauseEvent.FireEvent(d, l, s, o);
}
void TimeLineEventBehaviour::TriggerGraphStart(double d, int64_t l, const std::string& s, const Object& o) {
    graphStartEvent.FireEvent(d, l, s, o);
}
void TimeLineEventBehaviour::TriggerGraphStop(double d, int64_t l, const std::string& s, const Object& o) {
    graphStopEvent.FireEvent(d, l, s, o);
}
void TimeLineEventBehaviour::OnGuideMove(float begin, float end, double normalizedTime) {
    guideBaseMoveEvent.FireEvent(begin, end, normalizedTime);
}

// --- the trigger clip -------------------------------------------------------------------------

std::shared_ptr<engine::PlayableBehaviour> TriggerAsset::CreateBehaviour(engine::PlayableDirector& director,
                                                                         engine::Node* owner) {
    auto behaviour = std::make_shared<TriggerBehaviour>();
    // Without a live owner the behaviour is still returned, with an empty component pointer, and
    // Fire then does nothing.
    if (owner != nullptr && owner->IsAlive()) {
        auto component = owner->GetComponent<TimeLineEventBehaviour>();
        if (!component) component = owner->AddComponent<TimeLineEventBehaviour>();
        behaviour->timeLineEventBehaviour = component;
    }
    behaviour->doubleValue = doubleValue;
    behaviour->longValue = longValue;
    behaviour->stringValue = stringValue;
    // Resolved once, against this director, and kept weakly: an object that has been freed by the
    // time the clip fires reaches the listeners as null.
    behaviour->objectValue = objectValue.Resolve(director);
    behaviour->processFrameCallFlag = false;
    return behaviour;
}

template <class F>
void TriggerBehaviour::Fire(F fire) {
    // The locked pointer keeps the component's memory valid until the listeners return, even if
    // one of them destroys the component.
    auto component = timeLineEventBehaviour.lock();
    if (!engine::IsAlive(component)) return;
    fire(*component, objectValue.lock());
}

void TriggerBehaviour::OnGraphStart(engine::Playable) {
    Fire([&](TimeLineEventBehaviour& c, const auto& o) { c.GraphStartEvent().FireEvent(doubleValue, longValue, stringValue, o); });
}

void TriggerBehaviour::OnGraphStop(engine::Playable) {
    Fire([&](TimeLineEventBehaviour& c, const auto& o) { c.GraphStopEvent().FireEvent(doubleValue, longValue, stringValue, o); });
    processFrameCallFlag = false;
}

void TriggerBehaviour::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
    Fire([&](TimeLineEventBehaviour& c, const auto& o) {
        c.TriggerBehaviourPauseEvent().FireEvent(doubleValue, longValue, stringValue, o);
    });
    // Re-arms the play event, outside Fire so that it happens without a live component too. Three
    // processed frames, a pause and two more frames give two play events, on the first and the
    // fourth frame.
    processFrameCallFlag = false;
}

void TriggerBehaviour::ProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) {
    if (processFrameCallFlag) return;
    // Raised before firing, so a listener that leads back into this method does not fire the event
    // a second time.
    processFrameCallFlag = true;
    Fire([&](TimeLineEventBehaviour& c, const auto& o) {
        Log::LogInfoFormat("TriggerBehaviour", "begin ProcessFrame stringValue {0}", stringValue);
        c.TriggerBehaviourPlayEvent().FireEvent(doubleValue, longValue, stringValue, o);
    });
}

namespace {

std::shared_ptr<engine::PlayableAsset> ReadTrigger(const nlohmann::json& fields, std::string_view path) {
    // The checks in this function carry on without a return, so they rely on Fail not coming back.
    if (!fields.is_object()) json::Fail(path, "expected an object");
    // An unknown key is an error, so a misspelt field cannot quietly fall back to its default. The
    // key is cut to 256 characters to bound the error path.
    for (const auto& item : fields.items())
        if (item.key() != "doubleValue" && item.key() != "longValue" && item.key() != "stringValue" &&
            item.key() != "objectValue" && item.key() != "objectPath")
            json::Fail(json::Key(path, item.key().substr(0, 256)), "unknown key");
    auto asset = std::make_shared<TriggerAsset>();
    // Absent fields take these defaults, so an empty object is a valid clip with zero numbers and
    // empty strings.
    asset->doubleValue = json::Get<double>(fields, "doubleValue", 0.0, path);
    asset->longValue = json::Get<int64_t>(fields, "longValue", 0, path);
    asset->stringValue = json::Get<std::string>(fields, "stringValue", std::string(), path);
    asset->objectValue.exposedName = json::Get<std::string>(fields, "objectValue", std::string(), path);
    asset->objectValue.defaultPath = json::Get<std::string>(fields, "objectPath", std::string(), path);
    // size() counts bytes: 4096 pass and 4097 fail, and UTF-8 text beyond ASCII reaches the limit
    // with fewer letters.
    if (asset->stringValue.size() > 4096) json::Fail(json::Key(path, "stringValue"), "longer than 4096 characters");
    if (asset->objectValue.exposedName.size() > 256 || asset->objectValue.defaultPath.size() > 256)
        json::Fail(path, "a reference longer than 256 characters");
    return asset;
}

}  // namespace

void TriggerAsset::RegisterTrack() {
    engine::TrackType trigger;
    trigger.name = "Trigger";
    trigger.readClip = &ReadTrigger;
    engine::TrackTypes::Register(std::move(trigger));
}

void RegisterTimeLineEventBehaviourType() {
    // Its five listener lists are made with the component and filled by scripts.
    reflect::Class<TimeLineEventBehaviour>("TimeLineEventBehaviour").Base<engine::Component>();
}

}  // namespace stalwyn
