/*
 * Moves a node by operations picked from a fixed table. An operation's play step reads its
 * argument texts through Reader and then either places the node at once or returns a lambda that
 * moves it frame by frame. PrepareActualArgs appends the node's start position to the authored
 * texts, so the moves find it at fixed indices behind their own arguments. FormatFloat and
 * ParseFloat have to stay a matching pair, since the start position travels between them as text.
 */
#include "sequences/events/TransformEvent.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "core/log/Log.h"
#include "platform/json/CheckedJson.h"
#include "platform/timeline/TrackTypes.h"

namespace stalwyn {

namespace {

constexpr const char* kTag = "TransformEvent";

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars accepts no leading plus, so "+5" becomes "5". In "+-5" the plus stays, which
    // makes the parse fail instead of reading -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

// The argument texts of one operation, read by position; the first failure is logged.
class Reader {
public:
    // Holds references to the key and the texts, so it must not outlive the play step; the
    // returned lambdas capture the numbers and not the reader. A failed read yields 0 and lowers
    // ok_ for good, so a move checks ok() after its last read and before it touches the node.
    Reader(std::string_view key, const EventArgs& args) : key_(key), args_(args) {}
    float Float(size_t i) {
        if (!Has(i)) return 0.0f;
        const auto value = TransformEvent::ParseFloat(args_[i]);
        if (!value) Bad(i);
        return value.value_or(0.0f);
    }
    int Int(size_t i) {
        if (!Has(i)) return 0;
        const auto value = TransformEvent::ParseInt(args_[i]);
        if (!value) Bad(i);
        return value.value_or(0);
    }
    bool ok() const { return ok_; }

private:
    bool Has(size_t i) {
        if (i < args_.size()) return true;
        if (ok_) Log::LogError(kTag, std::string(key_) + ": the clip holds " + std::to_string(args_.size()) +
                                          " arguments, the move needs more (is the track bound?)");
        ok_ = false;
        return false;
    }
    void Bad(size_t i) {
        if (ok_) Log::LogError(kTag, std::string(key_) + ": argument " + std::to_string(i + 1) + " \"" +
                                          args_[i].substr(0, 64) + "\" is not a number");
        ok_ = false;
    }
    std::string_view key_;
    const EventArgs& args_;
    bool ok_ = true;
};

// MoveTo: x, y, speed, then the appended start x, y, z.
EventFrameStep MoveTo(const EventPlayable&, engine::Node* node, const EventArgs& args) {
    if (node == nullptr) return {};
    Reader read("MoveTo", args);
    // The column and row are whole numbers: x = 5, y = 2 give the goal (2.0, -1.12) on the ground
    // plane.
    const float gx = static_cast<float>(read.Int(0)) * 0.4f;
    const float gz = static_cast<float>(read.Int(1)) * -0.56f;
    const float speed = read.Float(2);
    // Indices 3 to 5 hold the appended start x, y and z; index 4, the height, is skipped because
    // this move sets the height to 0.
    const float sx = read.Float(3);
    const float sz = read.Float(5);
    if (!read.ok()) return {};
    return [=](const EventPlayable& p, const engine::FrameData&, engine::Node* target, const EventArgs&) {
        if (target == nullptr) return true;
        const Vector3 at = target->position();
        if (at.x == gx && at.z == gz) return true;
        const float tx = std::abs(gx - sx) / speed;
        const float tz = std::abs(gz - sz) / speed;
        // The longer of the two times drives both axes. From (0, 0) to (2.0, -1.12) at speed 1 the
        // times are 2 and 1.12, so after 1 second u is 0.5 and the node is at (1.0, -0.56).
        const float t = tx > tz ? tx : tz;
        double u = 1.0;
        if (t != 0.0f && !std::isnan(t)) u = std::clamp(std::min(p.time() / static_cast<double>(t), 1.0), 0.0, 1.0);
        // The goal itself is assigned, not an interpolated value, because the exact comparison at
        // the top of the step is what ends the move.
        if (u >= 1.0) {
            target->setPosition({gx, 0.0f, gz});
        } else {
            target->setPosition({static_cast<float>(sx + (gx - sx) * u), 0.0f, static_cast<float>(sz + (gz - sz) * u)});
        }
        return false;
    };
}

EventFrameStep FlyTo(const EventPlayable&, engine::Node* node, const EventArgs& args) {
    if (node == nullptr) return {};
    Reader read("FlyTo", args);
    const float x = read.Float(0);
    const float z = read.Float(1);
    if (!read.ok()) return {};
    // The placement is done within the play step and the second argument goes to the z axis; the
    // empty result leaves nothing to run per frame.
    node->setPosition({x, node->position().y, z});
    return {};
}

EventFrameStep MoveRelative(const EventPlayable&, engine::Node* node, const EventArgs& args) {
    if (node == nullptr) return {};
    Reader read("MoveRelative", args);
    const float dx = read.Float(0);
    const float dz = read.Float(1);
    const float vx = read.Float(2);
    const float vz = read.Float(3);
    if (!read.ok()) return {};
    // Adds to the node's current position and does not read the appended start, so position
    // changes made by other code during the clip are kept.
    return [=](const EventPlayable& p, const engine::FrameData& frame, engine::Node* target, const EventArgs&) {
        if (target == nullptr) return true;
        const Vector3 at = target->position();
        const float t = static_cast<float>(p.time());
        const float dt = static_cast<float>(frame.deltaTime);
        // The time each axis may step: a delta of -2 at speed 4 gives 0.5 seconds, during which
        // the axis goes back by 4 times the frame's delta.
        const float tx = std::abs(dx / vx);
        const float tz = std::abs(dz / vz);
        // A speed of 0 gives an endless (or not-a-number) time: that axis never steps.
        const float stepX = tx > t ? vx * dt : 0.0f;
        const float stepZ = tz > t ? vz * dt : 0.0f;
        target->setPosition({dx >= 0.0f ? at.x + stepX : at.x - stepX, at.y, dz >= 0.0f ? at.z + stepZ : at.z - stepZ});
        return (tx > tz ? tx : tz) < t;
    };
}

EventFrameStep MoveToWithHeight(const EventPlayable&, engine::Node* node, const EventArgs& args) {
    if (node == nullptr) return {};
    Reader read("MoveToWithHeight", args);
    // Braced initialisers are evaluated left to right, so the arguments are read in index order
    // and the logged failure is the first bad one.
    const Vector3 goal{read.Float(0), read.Float(1), read.Float(2)};
    const float speed = read.Float(3);
    const Vector3 start{read.Float(4), read.Float(5), read.Float(6)};
    if (!read.ok()) return {};
    return [=](const EventPlayable& p, const engine::FrameData&, engine::Node* target, const EventArgs&) {
        if (target == nullptr) return true;
        const Vector3 at = target->position();
        if (at.x == goal.x && at.y == goal.y && at.z == goal.z) return true;
        const float t = static_cast<float>(p.time());
        // Each axis has its own progress: at speed 1, with 3 to go in x and 1 in y, after 2
        // seconds x has covered 2 and y is on its goal.
        auto axis = [&](float to, float from) {
            float u = t / (std::abs(to - from) / speed);
            // An axis with no distance to cover gives 0 / 0 at time 0; it counts as arrived, which
            // keeps not-a-number out of the position.
            if (std::isnan(u)) u = 1.0f;
            u = std::max(std::min(u, 1.0f), 0.0f);
            return u >= 1.0f ? to : from + (to - from) * u;
        };
        target->setPosition({axis(goal.x, start.x), axis(goal.y, start.y), axis(goal.z, start.z)});
        return false;
    };
}

std::shared_ptr<engine::PlayableAsset> ReadTransformEventClip(const nlohmann::json& fields, std::string_view path) {
    auto clip = std::make_shared<TransformEventClip>();
    // Rejected here because ReadEventFields would accept the key; a value that is not an object is
    // left for that function to report.
    if (fields.is_object() && fields.contains("type")) json::Fail(json::Key(path, "type"), "unknown key");
    ReadEventFields(fields, path, clip->template_);
    return clip;
}

}  // namespace

// Find hands out pointers into this table, which stay valid because it is a static that is never
// changed. The parameter names cover the authored arguments only, not the appended start. No entry
// has an ending step, so OnBehaviourPause does nothing for these clips.
const OperationTable& TransformEvent::_ops() {
    static const OperationTable table{
        {"MoveTo", {"MoveTo", {"x", "y", "speed"}, &MoveTo, nullptr}},
        {"FlyTo", {"FlyTo", {"x", "y"}, &FlyTo, nullptr}},
        {"MoveRelative", {"MoveRelative", {"deltax", "deltay", "speedx", "speedy"}, &MoveRelative, nullptr}},
        {"MoveToWithHeight", {"MoveToWithHeight", {"x", "y", "z", "speed"}, &MoveToWithHeight, nullptr}},
    };
    return table;
}

std::optional<float> TransformEvent::ParseFloat(std::string_view text) {
    text = Trim(text);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must reach the end of the text, so "1.5x" fails; the finite check is needed
    // because std::from_chars also reads "inf" and "nan".
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> TransformEvent::ParseInt(std::string_view text) {
    text = Trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "2.0" is refused, as parsing stops at the point; a value too large for int is reported
    // through error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string TransformEvent::FormatFloat(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void TransformEventBehaviour::PrepareActualArgs() {
    const auto node = binding.lock();
    if (!engine::IsAlive(node)) {
        actual_args = args;
        return;
    }
    // The start goes right behind the authored texts: three for MoveTo put it at 3 to 5, four for
    // MoveToWithHeight at 4 to 6. The moves read fixed indices, so the authored count must match
    // the operation's parameter list.
    const size_t n = args.size();
    if (!actual_args || actual_args->size() < n + 3) actual_args = EventArgs(n + 3);
    std::copy(args.begin(), args.end(), actual_args->begin());
    const Vector3 at = node->position();
    (*actual_args)[n] = TransformEvent::FormatFloat(at.x);
    (*actual_args)[n + 1] = TransformEvent::FormatFloat(at.y);
    (*actual_args)[n + 2] = TransformEvent::FormatFloat(at.z);
}

void TransformEventClip::RegisterTrack() {
    engine::TrackType track;
    track.name = "TransformEventTrack";
    track.bindingOn = &engine::TrackTypes::NodeBinding;
    track.readClip = &ReadTransformEventClip;
    track.makeMixer = &BaseEventTrack<TransformEventBehaviour>::CreateTrackMixer;
    engine::TrackTypes::Register(std::move(track));
}

}  // namespace stalwyn
