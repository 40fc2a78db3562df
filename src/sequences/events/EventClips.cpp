/*
 * Runs one operation over a clip's life and reads the clip's fields from JSON. Play finds the
 * operation by key, makes sure the argument texts exist and stores the step it hands back in
 * OnProcessFrame; processed frames run that step until it returns true, and a pause runs the
 * ending step if ReallyEnded agrees. A graph stop drops the step but leaves actual_args, so a
 * later play reuses non-empty texts.
 */
#include "sequences/events/EventClips.h"

#include "platform/json/CheckedJson.h"

namespace stalwyn {

namespace {

// A clip's end measured as time plus delta may fall a rounding step short of its duration.
constexpr double kEndSlack = 1e-6;

}  // namespace

double EventPlayable::time() const {
    return playable.IsValid() ? playable.graph->GetTime(playable) : 0.0;
}

double EventPlayable::duration() const {
    return playable.IsValid() ? playable.graph->GetDuration(playable) : 0.0;
}

const MethodInfo* OperationTable::Find(std::string_view key) const {
    for (const auto& [k, info] : entries_)
        if (k == key) return &info;
    return nullptr;
}

EventPlayable BaseEventBehaviour::Context(engine::Playable playable) const {
    auto director = resolver.lock();
    // The raw pointer does not keep the director alive, so a step should use the context during
    // its call and not store it.
    return {playable, engine::IsAlive(director) ? director.get() : nullptr};
}

void BaseEventBehaviour::OnGraphStop(engine::Playable) { OnProcessFrame = nullptr; }

void BaseEventBehaviour::OnBehaviourPlay(engine::Playable playable, const engine::FrameData&) {
    const MethodInfo* info = Handler().Ops().Find(method);
    if (info == nullptr || !info->op) return;
    // An empty list is prepared again at each play, while a filled one is kept with whatever the
    // first preparation put in it.
    if (!actual_args || actual_args->empty()) PrepareActualArgs();
    const auto target = binding.lock();
    EventFrameStep step = info->op(Context(playable), engine::IsAlive(target) ? target.get() : nullptr, *actual_args);
    OnProcessFrame = step ? std::make_shared<const EventFrameStep>(std::move(step)) : nullptr;
}

void BaseEventBehaviour::ProcessFrame(engine::Playable playable, const engine::FrameData& frame, engine::Object*) {
    if (!OnProcessFrame) return;
    if (!actual_args) PrepareActualArgs();
    const auto target = binding.lock();
    // The step may stop the graph (which clears it) while it runs; the held one stays callable.
    const auto step = OnProcessFrame;
    // Cleared only while it is still the step that ran: if the call led to a new play, the step
    // installed by that play must survive.
    if ((*step)(Context(playable), frame, engine::IsAlive(target) ? target.get() : nullptr, *actual_args) &&
        OnProcessFrame == step)
        OnProcessFrame = nullptr;
}

bool BaseEventBehaviour::ReallyEnded(engine::Playable playable, const engine::FrameData& frame) const {
    if (!playable.IsValid()) return false;
    const engine::PlayableGraph& graph = *playable.graph;
    // With a duration of 2.0, a pause at time 1.98 and delta 0.02 counts as the end; one at 1.0
    // does not, and is left to the root check below.
    if (frame.effectivePlayState == engine::PlayState::Paused &&
        graph.GetTime(playable) + frame.deltaTime >= graph.GetDuration(playable) - kEndSlack)
        return true;
    const auto director = resolver.lock();
    if (!director) return false;
    const engine::Playable root = director->GetRootPlayable(0);
    return root.IsValid() && root.graph->IsDone(root);
}

void BaseEventBehaviour::OnBehaviourPause(engine::Playable playable, const engine::FrameData& frame) {
    const MethodInfo* info = Handler().Ops().Find(method);
    if (info == nullptr || !info->ed) return;
    if (!ReallyEnded(playable, frame)) return;
    if (!actual_args || actual_args->empty()) PrepareActualArgs();
    const auto target = binding.lock();
    info->ed(Context(playable), engine::IsAlive(target) ? target.get() : nullptr, *actual_args);
}

void ReadEventFields(const nlohmann::json& fields, std::string_view path, BaseEventBehaviour& behaviour) {
    if (!fields.is_object()) json::Fail(path, "expected an object");
    // "type" is let through here without being read, so a clip reader that does not want it has to
    // reject it before calling.
    for (const auto& item : fields.items())
        if (item.key() != "method" && item.key() != "args" && item.key() != "type")
            json::Fail(json::Key(path, item.key().substr(0, 256)), "unknown key");
    behaviour.method = json::Get<std::string>(fields, "method", std::string(), path);
    if (behaviour.method.size() > 256) json::Fail(json::Key(path, "method"), "longer than 256 characters");
    behaviour.args.clear();
    const auto found = fields.find("args");
    if (found == fields.end()) return;
    const std::string argsPath = json::Key(path, "args");
    if (!found->is_array()) json::Fail(argsPath, "expected an array of texts");
    if (found->size() > 16) json::Fail(argsPath, "more than 16 arguments");
    for (const auto& arg : *found) {
        if (!arg.is_string()) json::Fail(argsPath, "expected an array of texts");
        const auto& text = arg.get_ref<const std::string&>();
        if (text.size() > 256) json::Fail(argsPath, "an argument longer than 256 characters");
        behaviour.args.push_back(text);
    }
}

}  // namespace stalwyn
