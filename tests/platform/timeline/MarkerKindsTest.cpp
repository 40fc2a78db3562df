// Markers of a kind: the reader makes their object through the kind's reader, and the object
// travels with the notification; a kind nobody registered, or data without a kind, is refused.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/json/CheckedJson.h"
#include "platform/timeline/BuiltinTracks.h"
#include "platform/timeline/MarkerKinds.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace engine;

// The object made for a marker of kind "Cue". It derives from Object so that a notification can
// carry it, and the receiver finds its real type with dynamic_cast.
class Cue : public Object {
public:
    Cue(std::string signal, int strength) : Object("Cue"), signal(std::move(signal)), strength(strength) {}
    std::string signal;
    int strength;
};

// The kind's reader: the signal comes from the marker, the strength from the marker's data. A
// missing strength is 1, and path only serves error messages.
std::shared_ptr<Object> ReadCue(const nlohmann::json& fields, const std::string& signal, std::string_view path) {
    return std::make_shared<Cue>(signal, json::Get<int>(fields, "strength", 1, path));
}

class Listener : public Component, public INotificationReceiver {
public:
    Listener() : Component("Listener") {}
    std::vector<std::string> heard;
    // Writes one line for each notification. A marker without an object gives a null pointer, on
    // which dynamic_cast yields null as well, so it is heard as "plain".
    void OnNotify(Playable, const Notification& n, Object*) override {
        auto* cue = dynamic_cast<Cue*>(n.marker);
        heard.push_back(n.id + (cue ? " " + cue->signal + " " + std::to_string(cue->strength) : " plain"));
    }
};

class MarkerKindsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterBuiltinTracks();
        // The registry is static and outlives the fixture, so TearDown must remove the kind again
        // or it would still be known to later tests in the same process.
        MarkerKinds::Register({.name = "Cue", .readMarker = &ReadCue});
    }
    void TearDown() override {
        MarkerKinds::Unregister("Cue");
        EngineTest::TearDown();
    }
    // Wraps the given markers in a timeline with one Signal track, so an error in the first marker
    // is reported under tracks[0].markers[0].
    static std::string File(const std::string& markers) {
        return R"({"format": "stalwyn-timeline", "version": 1, "tracks": [{"type": "Signal", "markers": [)" + markers +
               "]}]}";
    }
};

TEST_F(MarkerKindsTest, AMarkersObjectReachesTheReceiversWithItsNotification) {
    // The markers are out of time order on purpose; the reader sorts them, so "tick" at 0.2 comes
    // first. "soft" has a kind but no data, and still gets an object with the default strength.
    auto timeline = ReadTimeline(File(R"({"time": 0.5, "signal": "boom", "kind": "Cue", "asset": {"strength": 3}},
                                        {"time": 0.2, "signal": "tick"},
                                        {"time": 0.7, "signal": "soft", "kind": "Cue"})"),
                                 "cues.playable");
    const auto& markers = timeline->tracks()[0]->markers;
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[0].asset, nullptr) << "sorted by time: the plain one first";
    EXPECT_EQ(markers[1].kind, "Cue");
    auto seq = Node::Create("Seq");
    auto director = seq->AddComponent<PlayableDirector>();
    auto bound = Node::Create("Bound");
    auto listener = bound->AddComponent<Listener>();
    director->setPlayableAsset(timeline);
    // The track is bound to the node, and the notification reaches the Listener component on it.
    director->SetGenericBinding(timeline->tracks()[0].get(), bound);
    director->Play();
    // One tick of a whole second passes the three markers at once; they must still arrive in time
    // order.
    director->Tick(1.0, 1.0);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"tick plain", "boom boom 3", "soft soft 1"}));
}

TEST_F(MarkerKindsTest, UnknownKindsAndDataWithoutAKindAreRefused) {
    // In turn: a kind that is not registered, data that no kind is there to read, and a kind that
    // is not a string.
    const char* bad[] = {R"({"kind": "Gone"})", R"({"asset": {"strength": 1}})", R"({"kind": 7})"};
    for (const char* marker : bad) {
        try {
            ReadTimeline(File(marker), "bad.playable");
            ADD_FAILURE() << "accepted " << marker;
        } catch (const std::runtime_error& e) {
            // The message must begin with the file name and the path of the marker, so that the
            // author of a timeline can find it.
            EXPECT_TRUE(std::string(e.what()).starts_with("bad.playable.tracks[0].markers[0]")) << e.what();
        }
    }
    // Even the kind that read well before is refused once it is gone. TearDown then unregisters it
    // a second time.
    MarkerKinds::Unregister("Cue");
    EXPECT_THROW(ReadTimeline(File(R"({"kind": "Cue"})"), "bad.playable"), std::runtime_error);
}

}  // namespace
}  // namespace stalwyn::test
