// The role sub-part track: which nodes a clip switches (every copy of the reference model, or the
// owner's units' skin parts), that each keeps its own pre-clip state through the restore, and the
// clip's fragment for the skill scripts.
#include <gtest/gtest.h>

#include "character/effects/CacheUnitState.h"
#include "platform/render/MeshRenderer.h"
#include "sequences/skill/SkillTrackFixture.h"
#include "sequences/skill/unittracks/RoleSubPartActiveTrack.h"

namespace stalwyn::test {
namespace {

class RoleSubPartTrackTest : public SkillTrackTest {
protected:
    /// Stage/Container/Model0..2, each with Weapon/Blade.
    void MakeModels() {
        stage = Make("Stage");
        container = Make("Container", stage);
        for (int i = 0; i < 3; ++i) {
            auto model = Make("Model" + std::to_string(i), container);
            blades.push_back(Make("Blade", Make("Weapon", model)));
        }
    }
    RoleSubPartActiveClip& Clip(size_t i = 0) const {
        return dynamic_cast<RoleSubPartActiveClip&>(*Track()->clips.at(i).asset);
    }
    /// One clip over [0, 0.5) switching `goPath` to `active`, the reference part set.
    void LoadClip(const std::string& goPath, bool active, const std::shared_ptr<engine::Node>& target) {
        Load("RoleSubPartActiveTrack", R"([{"start": 0, "asset": {"goPath": ")" + goPath + R"(", "active": )" +
                                           (active ? "true" : "false") + "}}]");
        Clip().targetObject = target;
        director->RebuildGraph();
    }
    std::vector<bool> BladesActive() const {
        std::vector<bool> flags;
        for (const auto& blade : blades) flags.push_back(blade->activeSelf());
        return flags;
    }

    std::shared_ptr<engine::Node> stage, container;
    std::vector<std::shared_ptr<engine::Node>> blades;
};

TEST_F(RoleSubPartTrackTest, EveryCopyOfTheModelIsSwitchedAndKeepsItsOwnStateThroughTheRestore) {
    MakeModels();
    struct Case {
        bool active;
        std::vector<bool> before, during;
    } cases[] = {
        // The third blade was already off: it stays off after the clip.
        {false, {true, true, false}, {false, false, false}},
        // One the clip switches on goes back to off.
        {true, {false, true, false}, {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active);
        for (size_t i = 0; i < blades.size(); ++i) blades[i]->SetActive(c.before[i]);
        LoadClip("Weapon/Blade", c.active, blades[1]);
        EXPECT_DOUBLE_EQ(Track()->clips[0].duration, 0.5);
        At(0.25);
        EXPECT_EQ(BladesActive(), c.during);
        At(1.0);
        EXPECT_EQ(BladesActive(), c.before);
    }
}

TEST_F(RoleSubPartTrackTest, TheModelRootIsOneLevelUpPerPathSegment) {
    MakeModels();
    auto lone = Make("Lone");
    auto loneBlade = Make("Blade", Make("Weapon", lone));
    struct Case {
        const char* goPath;
        std::shared_ptr<engine::Node> target, root;
        size_t found;
    } cases[] = {
        {"Weapon/Blade", blades[0], container->children()[0], 3},
        // A trailing '/' is one more (empty) segment: the search starts at the container, whose
        // siblings hold no such path.
        {"Weapon/Blade/", blades[0], container, 0},
        // One segment: the model root is the part's parent, the container its model.
        {"Blade", blades[2], blades[2]->parentShared(), 1},
        // A model root without a parent: only its own part.
        {"Weapon/Blade", loneBlade, lone, 1},
        // More segments than ancestors: no root, nothing found.
        {"a/b/c/d/e", blades[0], nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goPath);
        RoleSubPartActiveBehaviour behaviour;
        behaviour.goPath = c.goPath;
        behaviour.targetObject = c.target;
        EXPECT_EQ(behaviour.GetModelRoot(), c.root);
        EXPECT_EQ(behaviour.GetSamePathObjects().size(), c.found);
    }
}

TEST_F(RoleSubPartTrackTest, WithoutAReferencePartOnlyTheUnitsSkinPartsAreSwitched) {
    auto units = Make("OwnUnit", Make("Entitys", seq));
    auto listed = Make("Cape", Make("Unit0", units));
    listed->parentShared()->AddComponent<CacheUnitState>()->skinSceneNodes = {listed};
    auto drawn = Make("Cape", Make("Unit1", units));
    drawn->AddComponent<render::MeshRenderer>();
    auto plain = Make("Cape", Make("Unit2", units));  // neither listed nor drawn: left alone
    Load("RoleSubPartActiveTrack", R"([{"start": 0, "asset": {"goPath": "Cape", "active": false}}])");
    At(0.25);
    EXPECT_FALSE(listed->activeSelf());
    EXPECT_FALSE(drawn->activeSelf());
    EXPECT_TRUE(plain->activeSelf());
    // A part destroyed while the clip plays is skipped at the restore.
    engine::Object::DestroyImmediate(drawn);
    director->Stop();
    EXPECT_TRUE(listed->activeSelf());
}

TEST_F(RoleSubPartTrackTest, MissingPathsAndOwnersSwitchNothing) {
    MakeModels();
    LoadClip("", false, blades[0]);
    At(0.25);
    EXPECT_EQ(BladesActive(), (std::vector<bool>{true, true, true}));
    // No reference part and no units below the owner.
    LoadClip("Weapon/Blade", false, nullptr);
    At(0.25);
    EXPECT_EQ(BladesActive(), (std::vector<bool>{true, true, true}));
}

TEST_F(RoleSubPartTrackTest, TheFragmentNamesThePathAndTheState) {
    struct Case {
        const char* goPath;
        bool active;
        const char* lua;
    } cases[] = {
        {"", true, ""},
        {"Weapon/Blade", true, R"(goPath = "Weapon/Blade", active = true)"},
        {"Back/Cape", false, R"(goPath = "Back/Cape", active = false)"},
        {"a\"b", false, R"(goPath = "a\"b", active = false)"},
    };
    for (const auto& c : cases) {
        RoleSubPartActiveClip clip;
        clip.goPath = c.goPath;
        clip.active = c.active;
        EXPECT_EQ(clip.ExportLua(), c.lua);
    }
}

}  // namespace
}  // namespace stalwyn::test
