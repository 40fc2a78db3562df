/*
 * Runs the subtitle, message and sound operations of a sequence's event clips and reads those
 * clips from content. The registered track type hands a clip's fields to ReadEventClip, while the
 * table from ops() pairs each operation with a function for the clip's start and one for its end.
 * Subtitles and messages go through Raise to the script component on the director's node; sounds
 * go straight to the audio manager.
 */
#include "sequences/events/UIEvent.h"

#include "lua/libs/audio/AudioManager.h"
#include "platform/device/Application.h"
#include "platform/json/CheckedJson.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/TimeLineLuaBehaviour.h"

namespace stalwyn {

namespace {

// A null resolver, a dead node or a node without a live TimeLineLuaBehaviour ends the call
// quietly, so an event nobody can receive is dropped, not queued.
void Raise(const EventPlayable& playable, int type, const EventArgs& args) {
    engine::PlayableDirector* director = playable.resolver;
    if (director == nullptr) return;
    engine::Node* node = director->node();
    if (!engine::IsAlive(node)) return;
    if (auto component = node->GetComponent<TimeLineLuaBehaviour>(); engine::IsAlive(component))
        component->OnTimelineEvent(type, args);
}

EventFrameStep StartSubtitle(const EventPlayable& p, engine::Node*, const EventArgs& args) {
    Raise(p, UIEvent::kStartSubtitle, args);
    return {};
}

void EndSubtitle(const EventPlayable& p, engine::Node*, const EventArgs& args) { Raise(p, UIEvent::kEndSubtitle, args); }

EventFrameStep SendMessage(const EventPlayable& p, engine::Node*, const EventArgs& args) {
    Raise(p, UIEvent::kSendMessage, args);
    return {};
}

EventFrameStep PlaySound(const EventPlayable&, engine::Node*, const EventArgs& args) {
    if (!engine::Application::isPlaying() || args.empty()) return {};
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(args[0]);
    return {};
}

void StopSound(const EventPlayable&, engine::Node*, const EventArgs& args) {
    if (!engine::Application::isPlaying() || args.empty()) return;
    // Only the text after the first plus is passed on: for "hit+stop_hit" the plus is at index 3
    // and the name is "stop_hit". PlaySound hands over the whole argument, plus included.
    const size_t plus = args[0].find('+');
    if (plus == std::string::npos) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PauseSound(args[0].substr(plus + 1), 0.8f);
}

std::shared_ptr<engine::PlayableAsset> ReadEventClip(const nlohmann::json& fields, std::string_view path) {
    auto clip = std::make_shared<EventClip>();
    const auto type = json::Get<std::string>(fields, "type", std::string(), path);
    if (type != "EventClip") json::Fail(json::Key(path, "type"), "expected \"EventClip\"");
    ReadEventFields(fields, path, clip->template_);
    return clip;
}

}  // namespace

const OperationTable& UIEvent::ops() {
    // Built on the first call and shared by reference from then on. A null function means the
    // operation has nothing to do at that end of the clip.
    static const OperationTable table{
        {"No-op", {"no-op", {}, nullptr, nullptr}},
        {"Subtitle", {"字幕", {"id"}, &StartSubtitle, &EndSubtitle}},
        {"SendMessage", {"SendMessage", {"eventName", "param"}, &SendMessage, nullptr}},
        {"PlaySound", {"PlaySound", {"event"}, &PlaySound, &StopSound}},
    };
    return table;
}

void EventClip::RegisterTrack() {
    engine::TrackType playable;
    playable.name = "PlayableTrack";
    playable.readClip = &ReadEventClip;
    engine::TrackTypes::Register(std::move(playable));
}

}  // namespace stalwyn
