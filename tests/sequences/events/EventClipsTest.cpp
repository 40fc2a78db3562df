// Event clips over a real director: the play step at the clip's start, the ending step only at
// its real end (played out, or the whole sequence ended) and never on a pause or stop in its
// middle, the texts scripts receive, keys without steps, and the sound steps in edit mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ClientContext.h"
#include "lua/libs/audio/AudioManager.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "sequences/TimeLineLuaBehaviour.h"
#include "sequences/events/UIEvent.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::PlayableDirector;
using Seen = std::shared_ptr<std::vector<std::string>>;

// One event clip from 0.5 s to `clipEnd` of a sequence of `length` seconds.
std::string Sequence(const std::string& method, const std::string& args, double clipEnd = 1.5, double length = 3.0) {
    // `args` goes in as raw JSON, so callers pass a whole array such as ["s_01"], while `method`
    // is quoted here. The clip's duration is `clipEnd` minus its start, so the default 1.5 gives
    // 1.0 s, and `clipEnd` has to stay above 0.5. It may exceed `length`: the fixed length then
    // cuts the clip off.
    return R"({"format": "stalwyn-timeline", "version": 1, "durationMode": "FixedLength", "duration": )" +
           std::to_string(length) + R"(, "tracks": [{"name": "Cues", "type": "PlayableTrack", "clips": [
        {"start": 0.5, "duration": )" + std::to_string(clipEnd - 0.5) +
           R"(, "asset": {"type": "EventClip", "method": ")" + method + R"(", "args": )" + args + "}}]}]}";
}

// Holds one node with a director and a Lua behaviour whose native callback writes each raised
// event into `seen`. Tests load a sequence, drive the director by hand and compare the whole list,
// so an extra, missing or reordered event fails as well as a wrong one.
class EventClipsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        client = std::make_unique<ClientContext>();
        seq = engine::Node::Create("Seq");
        director = seq->AddComponent<PlayableDirector>();
        auto lua = seq->AddComponent<TimeLineLuaBehaviour>();
        seen = std::make_shared<std::vector<std::string>>();
        TimeLineLuaBehaviour::EventCallback callback;
        // Each event becomes its type number, a space and its text, so a subtitle's start reads "0
        // s_01" and its end "1 s_01". An event that came without a director gets a prefix, which
        // makes every comparison with it fail. The lambda holds its own share of the list, so it
        // stays valid however long the behaviour keeps the callback.
        callback.native = [seen = seen](PlayableDirector* d, int type, const std::string& text) {
            seen->push_back((d ? "" : "no director ") + std::to_string(type) + " " + text);
        };
        lua->BindingTimelineEvent(std::move(callback));
    }
    void TearDown() override {
        // One test switches to edit mode; the flag is global, so it is put back here for the tests
        // that follow.
        engine::Application::SetPlaying(true);
        seq.reset();
        director.reset();
        client.reset();
        EngineTest::TearDown();
    }
    void Load(const std::string& text) { director->setPlayableAsset(engine::ReadTimeline(text, "cues.playable")); }
    // The step of 1/8 s is exact in binary, so sums carry no rounding: 4 ticks make exactly 0.5 s,
    // the clip's start, and 12 ticks exactly 1.5 s, its default end.
    void Ticks(int count, double dt = 0.125) {
        for (int i = 0; i < count; ++i) director->Tick(dt, dt);
    }
    std::unique_ptr<ClientContext> client;
    std::shared_ptr<engine::Node> seq;
    std::shared_ptr<PlayableDirector> director;
    Seen seen;
};

TEST_F(EventClipsTest, ASubtitleEndsOnlyWhenItsClipOrTheWholeSequenceReallyEnds) {
    enum class Do { Tick, Pause, Play, Stop };
    struct Case {
        const char* name;
        double clipEnd;  // the sequence lasts 3 s
        // The number counts frames for Tick; the other actions ignore it and carry 0.
        std::vector<std::pair<Do, int>> steps;
        std::vector<std::string> expected;
    };
    // At 1/8 s a tick, 6 ticks stop at 0.75 s, inside the clip, 16 run to 2.0 s, past its end at
    // 1.5 s, and 30 would reach 3.75 s, past the end of the sequence. 20 ticks reach 2.5 s, still
    // inside a clip that would last until 4.0 s. Resuming inside the clip raises the start text a
    // second time, but the end still comes once.
    const Case cases[] = {
        {"played out", 1.5, {{Do::Play, 0}, {Do::Tick, 16}}, {"0 s_01", "1 s_01"}},
        {"paused in the middle", 1.5, {{Do::Play, 0}, {Do::Tick, 6}, {Do::Pause, 0}}, {"0 s_01"}},
        {"stopped in the middle", 1.5, {{Do::Play, 0}, {Do::Tick, 6}, {Do::Stop, 0}}, {"0 s_01"}},
        {"paused, resumed, played out", 1.5,
         {{Do::Play, 0}, {Do::Tick, 6}, {Do::Pause, 0}, {Do::Play, 0}, {Do::Tick, 16}},
         {"0 s_01", "0 s_01", "1 s_01"}},
        {"the sequence ends with the clip", 3.0, {{Do::Play, 0}, {Do::Tick, 30}}, {"0 s_01", "1 s_01"}},
        {"the sequence ends inside the clip", 4.0, {{Do::Play, 0}, {Do::Tick, 30}}, {"0 s_01", "1 s_01"}},
        {"stopped inside a clip that outlasts the sequence", 4.0, {{Do::Play, 0}, {Do::Tick, 20}, {Do::Stop, 0}},
         {"0 s_01"}},
        {"stopped before it started", 1.5, {{Do::Play, 0}, {Do::Tick, 2}, {Do::Stop, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is emptied before the stop, so an ending wrongly raised by stopping the
        // previous case's director would show up in this case's list.
        seen->clear();
        director->Stop();
        Load(Sequence("Subtitle", R"(["s_01"])", c.clipEnd));
        for (const auto& [what, count] : c.steps) switch (what) {
                case Do::Tick: Ticks(count); break;
                case Do::Pause: director->Pause(); break;
                case Do::Play: director->Play(); break;
                case Do::Stop: director->Stop(); break;
            }
        EXPECT_EQ(*seen, c.expected);
    }
}

TEST_F(EventClipsTest, OperationsRaiseTheirTypeWithTheArgumentsJoinedAndOthersRaiseNothing) {
    struct Case {
        const char* method;
        const char* args;
        std::vector<std::string> expected;
    };
    // Arguments are joined with a comma and a space. SendMessage raises its text once, at the
    // start, while Subtitle raises one at both ends. A key that is in no table is no error: the
    // sequence loads and plays, and nothing is raised.
    const Case cases[] = {
        {"SendMessage", R"(["hit", "3"])", {"2 hit, 3"}},
        {"Subtitle", R"(["a", "b"])", {"0 a, b", "1 a, b"}},
        {"No-op", R"(["x"])", {}},
        {"NoSuchKey", R"(["x"])", {}},
        {"subtitle", R"(["x"])", {}},  // keys are exact
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        seen->clear();
        Load(Sequence(c.method, c.args));
        director->Play();
        // 30 ticks cover 3.75 s, beyond both the clip's end and the sequence's, so an operation
        // with an ending step has had its chance to raise it.
        Ticks(30);
        EXPECT_EQ(*seen, c.expected);
        director->Stop();
    }
}

TEST_F(EventClipsTest, TheTableListsItsOperationsInOrder) {
    std::vector<std::string> keys;
    // Comparing the joined list as a whole pins the order of the entries along with their keys and
    // display names.
    for (const auto& [key, info] : UIEvent::ops().entries()) keys.push_back(key + ":" + info.name);
    EXPECT_EQ(keys, (std::vector<std::string>{"No-op:no-op", "Subtitle:字幕", "SendMessage:SendMessage",
                                              "PlaySound:PlaySound"}));
    EXPECT_EQ(UIEvent::ops().Find("SendMessage")->args, (std::vector<std::string>{"eventName", "param"}));
    // A null `ed` means there is no ending step, which is why SendMessage raises a single text in
    // the test above.
    EXPECT_EQ(UIEvent::ops().Find("SendMessage")->ed, nullptr);
}

TEST_F(EventClipsTest, SoundStepsActOnlyInPlayMode) {
    auto sound = engine::Node::Create("Sound");
    sound->AddComponent<AudioManager>();
    // One step of the fixture runs before the instance is checked. The assertion stands before the
    // subscription below, so an early return from it leaves no subscriber behind.
    Step();
    ASSERT_NE(AudioManager::Instance(), nullptr);
    auto warnings = std::make_shared<std::vector<std::string>>();
    // Only messages with this prefix are kept, so other console output during playback cannot
    // disturb the comparison.
    const auto id = engine::Console::Subscribe([warnings](const std::string& text, const std::string&, engine::LogType) {
        if (text.starts_with("AudioManager Pause")) warnings->push_back(text);
    });
    // Edit mode runs first and play mode last, so the loop itself leaves the flag as the other
    // tests expect it.
    for (const bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "play mode" : "edit mode");
        warnings->clear();
        engine::Application::SetPlaying(playing);
        Load(Sequence("PlaySound", R"(["event:/Skill/Slash+slash_end"])"));
        director->Play();
        Ticks(16);
        director->Stop();
        if (playing) {
            // The argument holds two parts divided by a plus sign, and the message names the
            // second, "slash_end". Exactly one message is expected for the whole run over the
            // clip.
            EXPECT_EQ(*warnings, (std::vector<std::string>{"AudioManager Pause=================> slash_end"}));
        } else {
            EXPECT_TRUE(warnings->empty());
        }
    }
    // The console is not owned by the fixture, so the subscription has to be removed by hand or it
    // would go on collecting during later tests.
    engine::Console::Unsubscribe(id);
}

TEST_F(EventClipsTest, BadEventClipsFailTheirSequenceWithTheReason) {
    // Among the mistakes are a text where a list belongs, a number inside the list, a field the
    // clip does not know and a missing type.
    const char* bad[] = {
        R"({"type": "EventClip", "method": "Subtitle", "args": "s_01"})",
        R"({"type": "EventClip", "method": "Subtitle", "args": [1]})",
        R"({"type": "EventClip", "method": "Subtitle", "extra": 1})",
        R"({"method": "Subtitle"})",
        R"({"type": "EventClip", "args": ["1","2","3","4","5","6","7","8","9","10","11","12","13","14","15","16","17"]})",
    };
    for (const char* asset : bad) {
        SCOPED_TRACE(asset);
        const std::string text = R"({"format": "stalwyn-timeline", "version": 1, "tracks": [{"name": "Cues",
            "type": "PlayableTrack", "clips": [{"start": 0, "duration": 1, "asset": )" + std::string(asset) + "}]}]}";
        // The exception has to come from reading alone, with no director involved. The surrounding
        // JSON leaves out the duration fields, but other sequences in these tests do so too and
        // load, so the asset is what gets refused.
        EXPECT_THROW(engine::ReadTimeline(text, "cues.playable"), std::runtime_error);
    }
}

}  // namespace
}  // namespace stalwyn::test
