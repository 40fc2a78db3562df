// The skill markers' editor previews through a stand-in editor host (a registry of preview
// instances, editor update callbacks, deferred calls), the action-kind table, and the markers'
// data in sequence files and notifications.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientContext.h"
#include "platform/device/Application.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/json/CheckedJson.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/reflect/NodeTreePlan.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "sequences/skill/ActionKindSO.h"
#include "sequences/skill/BulletEventMarker.h"
#include "sequences/skill/HitEventMarker.h"
#include "sequences/skill/SkillEditorAgent.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using Node = engine::Node;

// What the skill editor does with the hooks, kept small: preview instances by id, editor update
// callbacks by owner, deferred calls, and a log of the hooks called.
struct EditorHost {
    // Keyed by the marker's local id. The lookup hook fills an entry on first request and the
    // remove hook erases it, so count(id) tells a test whether a preview still exists.
    std::map<int64_t, std::shared_ptr<Node>> instances;
    // A multimap, because a second registration by the same owner must show up as a second entry.
    // With a plain map, emplace would drop it and the "registered once" checks would pass whatever
    // the marker did.
    std::multimap<const void*, SkillEditorAgent::EditorUpdate> updates;
    std::vector<std::function<void()>> delayed;
    // Written by the remove, play, place and parent hooks in call order. Creating an instance and
    // adding or removing an update leave no entry, which matters when a test counts back from the
    // end.
    std::vector<std::string> calls;
    std::shared_ptr<Node> ownPoint = Node::Create("OwnPoint");
    std::shared_ptr<Node> enemyPoint = Node::Create("EnemyPoint");

    // The hooks are static and capture this, so the host must outlive the markers that may call
    // them. Declare it before the markers in a test body: locals are destroyed in reverse order,
    // and a marker can call the remove hook while it is being destroyed.
    void Install() {
        SkillEditorAgent::GetParticleByIDHandle = [this](int64_t id, const SkillEditorAgent::TemplatePtr&) {
            // operator[] inserts a null node for a new id and the next line fills it. Later
            // requests with the same id get the same node, whatever template is passed.
            auto& node = instances[id];
            if (!node) node = Node::Create("Preview" + std::to_string(id));
            return node;
        };
        SkillEditorAgent::RemoveParticleByIDHandle = [this](int64_t id) {
            calls.push_back("remove " + std::to_string(id));
            instances.erase(id);
        };
        SkillEditorAgent::PlayHitEffectHandle = [this](int64_t id, float seconds) {
            // std::to_string prints six decimals, so 1.0f becomes "1.000000" and its first four
            // characters give "1.00".
            calls.push_back("play " + std::to_string(id) + " " + std::to_string(seconds).substr(0, 4));
        };
        SkillEditorAgent::ApplyParticleParamsHandle = [this](std::shared_ptr<Node> instance, std::shared_ptr<Node> parent,
                                                             const ParticleParams&) {
            calls.push_back("place " + (instance ? instance->name() : "none") + " under " +
                            (parent ? parent->name() : "none"));
        };
        SkillEditorAgent::GetParentNodeHandle = [this](const std::string& path, const std::string& group, int) {
            calls.push_back("parent " + path + " in '" + group + "'");
            // The group alone decides the side: an empty one gives the own point, a non-empty one
            // the enemy point. The path is just logged.
            return group.empty() ? ownPoint : enemyPoint;
        };
        SkillEditorAgent::AddEditorUpdate = [this](const void* owner, SkillEditorAgent::EditorUpdate update) {
            updates.emplace(owner, std::move(update));
        };
        // Erasing by key drops every callback of that owner at once.
        SkillEditorAgent::RemoveEditorUpdate = [this](const void* owner) { updates.erase(owner); };
        SkillEditorAgent::DelayCall = [this](std::function<void()> action) { delayed.push_back(std::move(action)); };
    }
    // One editor update: every callback, then the deferred calls.
    void Update(double time) {
        // Iterates over a copy because a callback may remove its own registration, as a bullet
        // does on arrival. Erasing from the map being walked would invalidate the loop's iterator.
        const auto now = updates;
        for (const auto& [owner, update] : now) update(time);
        // The queue is taken out before it runs, so a deferred call that defers another one puts
        // it in the next update instead of growing the vector under this loop. The local hides the
        // log member of the same name.
        auto calls = std::move(delayed);
        delayed.clear();
        for (auto& call : calls) call();
    }
};

class SkillMarkersTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The hooks are static and outlive a test, so they are cleared on both sides: here for a
        // known start, and in TearDown because they still point at a host that was local to the
        // test body.
        SkillEditorAgent::Reset();
        client = std::make_unique<ClientContext>();  // registers the skill kinds
    }
    void TearDown() override {
        client.reset();
        SkillEditorAgent::Reset();
        // The play state is global too. The hit marker test switches to edit mode, and later tests
        // must not inherit that.
        engine::Application::SetPlaying(true);
        EngineTest::TearDown();
    }
    std::unique_ptr<ClientContext> client;
    static SkillEditorAgent::TemplatePtr Template(const std::string& name) {
        // Builds a tree of one node that carries the given name: "Arrow" gives {"nodes": [{"name":
        // "Arrow"}]}, with "Arrow.template" as the source name for the parser.
        return std::make_shared<pkg::TemplateAsset>(
            name, reflect::NodeTreePlan::Parse(R"({"nodes": [{"name": ")" + name + R"("}]})", name + ".template"));
    }
    // A bullet between the two attach points of the host, 10 apart.
    std::shared_ptr<BulletEventMarker> Bullet(EditorHost& host) {
        host.ownPoint->setPosition({0, 0, 0});
        host.enemyPoint->setPosition({0, 0, 10});
        auto bullet = std::make_shared<BulletEventMarker>();
        // Enabling comes first because _parHit is dereferenced below, and the hit record is
        // something an enabled bullet has.
        bullet->OnEnable();
        bullet->ownBonePath = "S_R_Hand";
        bullet->enemyBonePath = "S_Hit";
        bullet->bulletTemplate = Template("Arrow");
        bullet->hitEffectTemplate = Template("Spark");
        // Different ids keep the projectile and the hit effect apart in the host's map and log: 11
        // is the flight, 12 the hit.
        bullet->_parLocalID_bullet = 11;
        bullet->_parHit->localId = 12;
        return bullet;
    }
};

TEST_F(SkillMarkersTest, TheFlightTimeIsFixedWhenGivenElseTheDistanceOverTheSpeed) {
    struct Case {
        float flyTime, flySpeed, expected;
    };
    // The distance from (0, 0, 0) to (0, 6, 8) is sqrt(36 + 64) = 10. Speed 5 therefore gives 2 s
    // and speed 1 gives 10 s, while a fixed time of 3 s wins over the 10 / 100 = 0.1 s that the
    // speed would give.
    const Case cases[] = {{0.0f, 5.0f, 2.0f}, {0.5f, 5.0f, 0.5f}, {0.0f, 1.0f, 10.0f}, {3.0f, 100.0f, 3.0f},
                          {0.0f, 0.0f, 0.0f} /* no speed: arrives at once */};
    for (const auto& c : cases) {
        BulletEventMarker bullet;
        bullet._startPos = {0, 0, 0};
        bullet._endPos = {0, 6, 8};
        bullet.flyTime = c.flyTime;
        bullet.flySpeed = c.flySpeed;
        bullet.ComputeFlightTime();
        EXPECT_FLOAT_EQ(bullet.flyFrameDuration, c.expected) << c.flyTime << " " << c.flySpeed;
    }
}

TEST_F(SkillMarkersTest, ABulletFliesOnEditorUpdatesAndHitsAtTheEnemyPoint) {
    EditorHost host;
    host.Install();
    auto bullet = Bullet(host);
    bullet->flySpeed = 5.0f;
    // Takes the end points from the attach nodes, so it must run after the nodes are placed and
    // before PlayBullet, which works out the flight time from them: 10 / 5 = 2 s.
    bullet->OnPathRefrefChange();
    EXPECT_EQ(bullet->_endPos, Vector3(0, 0, 10));
    bullet->PlayBullet();
    bullet->PlayBullet();
    EXPECT_EQ(host.updates.size(), 1u) << "a restarted flight is registered once";
    EXPECT_FLOAT_EQ(bullet->flyFrameDuration, 2.0f);
    ASSERT_TRUE(host.instances.count(11));
    // Held here because arrival erases the host's entry. The ASSERT before it matters too, as
    // operator[] would quietly insert a null node for a missing id.
    auto projectile = host.instances[11];

    host.Update(0.0);  // k = 0: still at the start
    EXPECT_EQ(projectile->position(), Vector3(0, 0, 0));
    // Progress is set by hand, so the result doesn't depend on a clock: 1 s of a 2 s flight is k =
    // 0.5, which puts the projectile at z = 5. At 2 s k reaches 1 and the flight ends.
    bullet->_deltaTime = 1.0f;
    host.Update(0.0);  // half way
    EXPECT_NEAR(projectile->position().z, 5.0f, 1e-5f);
    EXPECT_EQ(host.updates.size(), 1u);
    bullet->_deltaTime = 2.0f;
    host.Update(0.0);  // arrives: removed, hit played, hit instance moved to the end
    EXPECT_TRUE(host.updates.empty());
    // The id is cleared along with the instance, so the marker no longer refers to a preview the
    // host has dropped.
    EXPECT_EQ(bullet->_parLocalID_bullet, 0);
    EXPECT_FALSE(host.instances.count(11));
    ASSERT_TRUE(bullet->_parHit->inst);
    EXPECT_EQ(bullet->_parHit->inst->position(), Vector3(0, 0, 10));
    // Only the last three entries are compared, since setting up the flight logs calls of its own.
    // Their order is the rule: the projectile goes first, then the hit instance is placed, then it
    // is played.
    const std::vector<std::string> tail(host.calls.end() - 3, host.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"remove 11", "place Preview12 under EnemyPoint", "play 12 1.00"}));
}

TEST_F(SkillMarkersTest, ABulletWithinTheHitDistanceEndsOnThatUpdateBeforeItsTime) {
    EditorHost host;
    host.Install();
    auto bullet = Bullet(host);
    // Must follow Bullet(), which puts the enemy point at 10, and precede OnPathRefrefChange,
    // which reads it. With 5 s of fixed flight time, only the small distance can end the flight on
    // the first update.
    host.enemyPoint->setPosition({0, 0, 0.005f});
    bullet->flyTime = 5.0f;
    bullet->OnPathRefrefChange();
    bullet->PlayBullet();
    host.Update(0.0);
    EXPECT_TRUE(host.updates.empty()) << "0.005 from the end counts as arrived";
    // Shows that the distance ended the flight and not the clock: the elapsed time is still below
    // the 5 s duration.
    EXPECT_LT(bullet->_deltaTime, bullet->flyFrameDuration);

    // Bullet() also moves the enemy point back to 10, undoing the 0.005 above. The opposite case
    // follows: the distance is large, but with neither a fixed time nor a speed the duration is 0,
    // and the update must cope with that without dividing by it.
    auto still = Bullet(host);  // 10 apart with no speed: a zero flight, over on its first update
    still->flySpeed = 0.0f;
    still->OnPathRefrefChange();
    still->PlayBullet();
    host.Update(0.0);
    EXPECT_TRUE(host.updates.empty());
    EXPECT_EQ(host.instances.count(11), 0u);
    EXPECT_EQ(still->_parHit->inst->position(), Vector3(0, 0, 10));
}

TEST_F(SkillMarkersTest, WithNoHookSetThePreviewsDoNothing) {
    // SetUp has reset the agent and no host is installed, so each hook is empty here. Paths and
    // templates are still set, which means the calls get past the markers' own data and reach the
    // unset hooks.
    BulletEventMarker bullet;
    bullet.OnEnable();
    bullet.ownBonePath = "S_R_Hand";
    bullet.bulletTemplate = Template("Arrow");
    bullet.OnPathRefrefChange();
    bullet.PlayBullet();  // no attach node: nothing
    bullet.PlayHitEffect();
    // With no host to ask, the list of paths is an empty optional, which a caller can tell apart
    // from a list with no entries.
    EXPECT_FALSE(bullet.bonePaths().has_value());
    HitEventMarker hit;
    hit.parentPath = "S_Hit";
    hit.templateObj = Template("Spark");
    hit.OnParentObjPathChange();
    hit.PlayHitEffect();
    EXPECT_EQ(hit.parentObj, nullptr);
    EXPECT_FALSE(hit.paths().has_value());
    EXPECT_EQ(bullet.ExportLua(), "");
}

TEST_F(SkillMarkersTest, AHitMarkerSubscribesOnceInEditModeAndLeavesItsStateAloneWhilePlaying) {
    EditorHost host;
    host.Install();
    engine::Application::SetPlaying(true);
    auto hit = std::make_shared<HitEventMarker>();
    // Enabling during play must neither take an id nor subscribe: the id stays 0 and OnChange
    // stays empty.
    hit->OnEnable();
    EXPECT_EQ(hit->localFieldID, 0);
    EXPECT_EQ(hit->particleParams.OnChange.size(), 0u);

    engine::Application::SetPlaying(false);
    // Enabled twice on purpose. A second subscription would place the preview twice for one change
    // in the inspector.
    hit->OnEnable();
    hit->OnEnable();
    EXPECT_EQ(hit->localFieldID, hit->GetInstanceID());
    EXPECT_EQ(hit->particleParams.OnChange.size(), 1u) << "held once";

    hit->parentPath = "S_Hit";
    hit->templateObj = Template("Spark");
    hit->particleParams.useEnemyPos = true;
    hit->particleParams.Change();  // the inspector changed a value: placed again
    EXPECT_EQ(hit->parentObj, host.enemyPoint);
    ASSERT_TRUE(hit->templateInstance);
    EXPECT_EQ(host.calls.back(), "place " + hit->templateInstance->name() + " under EnemyPoint");

    hit->OnTemplateObjChange();
    // Third from the end, so two more logged calls follow the removal: the old preview is gone
    // before the new template is put in place.
    EXPECT_EQ(host.calls[host.calls.size() - 3], "remove " + std::to_string(hit->localFieldID));
    hit->PlayHitEffect();
    // rfind with position 0 tests for a prefix, so the id is checked and the seconds after it are
    // left open.
    EXPECT_EQ(host.calls.back().rfind("play " + std::to_string(hit->localFieldID), 0), 0u);

    hit->OnDisable();
    EXPECT_EQ(hit->particleParams.OnChange.size(), 0u);
    // Copied before the marker is destroyed. Disabling has dropped the subscription but not the
    // preview, so the removal is expected from the destruction itself.
    const int64_t id = hit->localFieldID;
    engine::Object::DestroyImmediate(hit);
    EXPECT_EQ(host.calls.back(), "remove " + std::to_string(id)) << "the preview instance goes with the marker";
}

TEST_F(SkillMarkersTest, AFlashPlaysItsSequenceAndIsDestroyedAfterItsTime) {
    HitEventMarker hit;
    hit.flashingTime = 0.05f;
    hit.PlayFlashing();  // no template: nothing
    hit.flashingTemplate = std::make_shared<pkg::TemplateAsset>(
        "Flash", reflect::NodeTreePlan::Parse(
                     R"({"nodes": [{"name": "Flash", "components": [{"type": "PlayableDirector"}]}]})", "f.template"));
    hit.PlayFlashing();
    std::shared_ptr<Node> flash;
    // PlayFlashing hands nothing back here, so its node is looked up by name among the active
    // scene's roots.
    for (const auto& root : engine::SceneManager::GetActiveScene()->rootNodes())
        if (root->name() == "Flash") flash = root;
    ASSERT_TRUE(flash);
    auto director = flash->GetComponent<engine::PlayableDirector>();
    ASSERT_TRUE(director);
    EXPECT_TRUE(director->isPlaying());
    // The strong references to the node and its director are dropped before waiting, so that the
    // test itself doesn't keep the flash alive. The weak pointer is enough to watch it go.
    std::weak_ptr<Node> weak = flash;
    flash.reset();
    director.reset();
    EXPECT_TRUE(StepUntil([&weak] { return !engine::IsAlive(weak); }));
}

TEST(ActionKindSOTest, KindsAreFoundByTheirDescriptionFirstOneFirst) {
    auto table = std::make_shared<ActionKindSO>();
    // Each entry is name, description, template. Two of them share the description "震屏", so a
    // lookup has to settle on the first: "Shake()" and not "Other()".
    table->actionKinds = {{"shake", "震屏", "Shake()"}, {"slow", "慢动作", "Slow(0.5)"}, {"shake2", "震屏", "Other()"}};
    ActionKindSO::instance = table;
    EXPECT_EQ(table->getKindNames(), (std::vector<std::string>{"震屏", "慢动作", "震屏"}));
    EXPECT_EQ(table->GetTemp("震屏"), "Shake()");
    // A miss returns a message and not an empty string, so callers can't detect it by testing for
    // empty. GetKindName reports a miss with an empty optional instead.
    EXPECT_EQ(table->GetTemp("none"), "未正确查询到模板");
    EXPECT_EQ(table->GetKindName("慢动作"), "slow");
    EXPECT_FALSE(table->GetKindName("none").has_value());

    struct Case {
        const char* kind;
        bool verified;
    };
    for (const Case& c : {Case{"", false}, Case{"none", false}, Case{"慢动作", true}}) {
        LuaSkillAction action;
        action.kind = c.kind;
        EXPECT_EQ(action.isVerify(), c.verified) << c.kind;
    }
    LuaSkillAction action;
    action.kind = "慢动作";
    action.LoadTemp();
    EXPECT_EQ(action.ToString(), "Slow(0.5)");
    // Loading for an unknown kind keeps the earlier content. Without that rule the message from
    // GetTemp would end up as the action's code.
    action.kind = "none";
    action.LoadTemp();
    EXPECT_EQ(action.ToString(), "Slow(0.5)") << "the lookup's message is no code";
    EXPECT_EQ(action.kinds().size(), 3u);
    // The static instance doesn't own the table: dropping the last owner here makes the lookups
    // fail. This also means that no table is left behind for later tests.
    table.reset();
    EXPECT_FALSE(action.isVerify()) << "without the host's table no kind is known";
}

// The json delimiter is needed because the text contains Shake(0.2)", and a plain raw string would
// end at that bracket and quote. Several fields are left out so that their defaults can be
// checked.
constexpr const char* kMarkers = R"json({"format": "stalwyn-timeline", "version": 1, "tracks": [
    {"name": "Hits", "type": "Signal", "markers": [
      {"time": 0.2, "signal": "bullet1", "kind": "BulletEventMarker", "asset": {
        "ownBonePath": "S_R_Hand", "enemyBonePath": "S_Hit", "enemyOffset": [0, 0.5, 0], "flySpeed": 12,
        "bulletTemplate": "fx/arrow", "hitEffectTemplate": "fx/spark", "hitDuration": 0.8, "hitAction": "anim/hit",
        "bulletParams": {"scale": [2, 2, 2], "isfullyFollow": true}}},
      {"time": 0.5, "signal": "hit1", "kind": "HitEventMarker", "asset": {
        "pauseTime": 0.1, "parentPath": "S_Hit", "template": "fx/hit", "isNoToLayer": true,
        "particleParams": {"useEnemyPos": true, "mirrorView": 2},
        "otherActions": [{"kind": "震屏", "describe": "shake", "content": "Shake(0.2)", "duration": 0.3}]}},
      {"time": 0.7, "signal": "plain"}]}]})json";

class Receiver : public engine::Component, public engine::INotificationReceiver {
public:
    Receiver() : Component("Receiver") {}
    std::vector<std::string> got;
    void OnNotify(engine::Playable, const engine::Notification& n, engine::Object*) override {
        std::string what = n.id;
        // dynamic_cast of a null pointer gives null, so a notification without a marker object
        // adds nothing and is logged by its id alone.
        if (auto* bullet = dynamic_cast<BulletEventMarker*>(n.marker)) what += " bullet " + bullet->ownBonePath;
        if (auto* hit = dynamic_cast<HitEventMarker*>(n.marker)) what += " hit " + hit->parentPath;
        got.push_back(what);
    }
};

TEST_F(SkillMarkersTest, MarkersCarryTheirFieldsFromTheFileToTheReceivers) {
    auto timeline = engine::ReadTimeline(kMarkers, "markers.playable");
    const auto& markers = timeline->tracks()[0]->markers;
    ASSERT_EQ(markers.size(), 3u);
    auto* bullet = dynamic_cast<BulletEventMarker*>(markers[0].asset.get());
    ASSERT_TRUE(bullet);
    EXPECT_EQ(bullet->id(), "bullet1");
    EXPECT_EQ(bullet->flags(), 1);
    EXPECT_EQ(bullet->enemyOffset, Vector3(0, 0.5f, 0));
    EXPECT_FLOAT_EQ(bullet->flySpeed, 12.0f);
    // Not in the file, so it keeps its default of 0, which leaves the flight time to be worked out
    // from flySpeed. The hit marker's Duration of 1 below is a default as well.
    EXPECT_FLOAT_EQ(bullet->flyTime, 0.0f);
    EXPECT_EQ(bullet->hitAction, "anim/hit");
    EXPECT_EQ(bullet->_parParams_bullet.scale, Vector3(2.0f));
    // The file sets isfullyFollow, and that flag alone rules out following the unit.
    EXPECT_FALSE(bullet->_parParams_bullet.IsFollowUnit());
    ASSERT_TRUE(bullet->_parHit) << "an enabled bullet has its hit record";
    auto* hit = dynamic_cast<HitEventMarker*>(markers[1].asset.get());
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->pauseTime, 0.1f);
    EXPECT_FLOAT_EQ(hit->Duration, 1.0f);
    EXPECT_TRUE(hit->isNoToLayer);
    EXPECT_EQ(hit->particleParams.mirrorView, MirrorViewEnum::Right);
    ASSERT_EQ(hit->otherActions.size(), 1u);
    EXPECT_EQ(hit->otherActions[0].content, "Shake(0.2)");
    EXPECT_EQ(markers[2].asset, nullptr);

    auto seq = Node::Create("Seq");
    auto director = seq->AddComponent<engine::PlayableDirector>();
    auto bound = Node::Create("Bound");
    auto receiver = bound->AddComponent<Receiver>();
    director->setPlayableAsset(timeline);
    // The receiver is reached through the track's binding, so the binding is made before Play.
    director->SetGenericBinding(timeline->tracks()[0].get(), bound);
    director->Play();
    // One step of 1 s passes the markers at 0.2, 0.5 and 0.7 together. All three must arrive, in
    // time order.
    director->Tick(1.0, 1.0);
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"bullet1 bullet S_R_Hand", "hit1 hit S_Hit", "plain"}));
}

TEST_F(SkillMarkersTest, BadMarkerDataIsRefusedWithItsPlace) {
    struct Case {
        const char* marker;
        const char* fault;
    };
    // Some cases sit just past a limit: mirrorView 2 is accepted elsewhere but 3 is not, and 1e300
    // is a valid double that doesn't fit a float. A flySpeed of 0 is refused in a file although
    // code may set it on a marker.
    const Case cases[] = {
        {R"({"kind": "Nope"})", "unknown marker kind"},
        {R"({"asset": {}})", "only a marker of a kind"},
        {R"({"kind": "BulletEventMarker", "asset": {"flySpeed": 0}})", "flySpeed"},
        {R"({"kind": "BulletEventMarker", "asset": {"speed": 1}})", "unknown key \"speed\""},
        {R"({"kind": "BulletEventMarker", "asset": {"ownOffset": [1, 2]}})", "ownOffset"},
        {R"({"kind": "BulletEventMarker", "asset": {"bulletParams": {"mirrorView": 3}}})", "mirrorView"},
        {R"({"kind": "HitEventMarker", "asset": {"parentPath": 5}})", "parentPath"},
        {R"({"kind": "HitEventMarker", "asset": {"Duration": 1e300}})", "Duration"},
        {R"({"kind": "HitEventMarker", "asset": []})", "expected an object"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(R"({"format": "stalwyn-timeline", "version": 1, "tracks": [)") +
                                 R"({"type": "Signal", "markers": [)" + c.marker + "]}]}";
        // Caught by hand because the message is checked as well: it must name the fault and begin
        // with the source name. ADD_FAILURE doesn't throw or return, so the remaining cases still
        // run after an accepted one.
        try {
            engine::ReadTimeline(text, "bad.playable");
            ADD_FAILURE() << "accepted " << c.marker;
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.fault), std::string::npos) << what;
            EXPECT_EQ(what.rfind("bad.playable", 0), 0u) << what;
        }
    }
    // An overlong text: 9000 characters of action content must be refused. Only the exception is
    // checked here, not its message.
    const std::string longAction(9000, 'x');
    const std::string text = std::string(R"({"format": "stalwyn-timeline", "version": 1, "tracks": [)") +
                             R"({"type": "Signal", "markers": [{"kind": "HitEventMarker", "asset": {"otherActions": [{"content": ")" +
                             longAction + R"("}]}}]}]})";
    EXPECT_THROW(engine::ReadTimeline(text, "long.playable"), std::runtime_error);
}

}  // namespace
}  // namespace stalwyn::test
