// Blending volumes into a stack by weight and priority.
#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/render/volume/DepthOfField.h"
#include "platform/render/volume/Vignette.h"
#include "platform/render/volume/Volume.h"
#include "platform/render/volume/VolumeManager.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using render::DepthOfField;
using render::Volume;
using render::VolumeManager;
using render::VolumeProfile;

/// A parameter of a kind without a lane: it blends through its own interpolation.
class PairParameter final : public render::VolumeParameterBase {
public:
    Vector2 value{0.0f};
    // The casts are unchecked, so both arguments must be PairParameters. Both ends are copied
    // before value is written, so either may be this very object. From (0, 0) to (4, 8) at t = 0.5
    // the result is (2, 4).
    void Interp(const VolumeParameterBase& from, const VolumeParameterBase& to, float t) override {
        const Vector2 a = static_cast<const PairParameter&>(from).value, b = static_cast<const PairParameter&>(to).value;
        value = a + (b - a) * t;
    }
    // Copies the value only and leaves this parameter's override state alone; the cast is
    // unchecked here too.
    void SetValue(const VolumeParameterBase& other) override { value = static_cast<const PairParameter&>(other).value; }
};

/// One parameter of every lane, and one of a kind without a lane of its own.
class EveryLane final : public render::VolumeComponentOf<EveryLane> {
public:
    // Hands over the addresses of the members, so a parameter added to the class must be added to
    // this list as well to show up in parameters().
    EveryLane() : VolumeComponentOf("EveryLane") {
        AddParameters({&f, &i, &b, &c, &v, &cf, &ci, &other});
    }
    // These initial values are the starting point of the blend and what the reset must bring back,
    // so the numbers expected in the lane test depend on them.
    render::FloatParameter f{1.0f};
    render::IntParameter i{2};
    render::BoolParameter b{false};
    render::ColorParameter c{Color{0, 0, 0, 1}};
    render::Vector4Parameter v{Vector4(0.0f)};
    render::ClampedFloatParameter cf{0.0f, 0.0f, 0.25f};
    render::ClampedIntParameter ci{1, 1, 3};
    PairParameter other;
};

class VolumeTest : public EngineTest {
protected:
    /// A global volume whose profile overrides only gaussianStart.
    static std::shared_ptr<Volume> Make(float start, float weight, float priority,
                                        bool highQuality = false) {
        // Some callers drop the returned pointer and still expect the volume to blend, so the node
        // has to be kept alive by the engine and not by the test.
        auto volume = engine::Node::Create("Volume")->AddComponent<Volume>();
        volume->weight = weight;
        volume->priority = priority;
        volume->profile = std::make_shared<VolumeProfile>();
        auto dof = volume->profile->Add<DepthOfField>();
        dof->gaussianStart.Override(start);
        if (highQuality) dof->highQualitySampling.Override(true);
        return volume;
    }
    // The reference points into the manager's own stack, so the next evaluation can change what it
    // shows. The default mask has all bits set and lets every layer through. No camera position is
    // passed, which keeps local volumes out.
    static DepthOfField& Evaluate(int layerMask = ~0) {
        auto& manager = VolumeManager::instance();
        manager.Update(layerMask);
        return manager.stack().GetComponent<DepthOfField>();
    }
};

TEST_F(VolumeTest, BlendsByWeightInPriorityOrder) {
    struct Case {
        const char* what;
        struct V {
            float start, weight, priority;
        };
        std::vector<V> volumes;
        float expected;  // default is 10
    };
    // Volumes are applied one after another from the lowest priority, each moving the running
    // value towards its own by its weight. Half on top of full: 10 goes to 20, then half-way to
    // 40, giving 30. Full on top of half: 10 goes to 25, then all the way to 20.
    const Case cases[] = {
        {"no volume keeps the default", {}, 10},
        {"one full volume", {{20, 1, 0}}, 20},
        {"one half volume", {{20, 0.5f, 0}}, 15},
        {"weight above 1 counts as 1", {{20, 3, 0}}, 20},
        {"zero weight contributes nothing", {{20, 0, 0}}, 10},
        {"higher priority applied last wins", {{40, 1, 5}, {20, 1, 1}}, 40},
        {"half on top of full", {{20, 1, 0}, {40, 0.5f, 1}}, 30},
        {"full on top of half", {{40, 0.5f, 1}, {20, 1, 2}}, 20},
        {"equal priority in enable order", {{20, 1, 0}, {40, 0.5f, 0}}, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases run inside one test, so the volumes of the previous case must be cleared or
        // they would blend into this one.
        engine::Engine::Reset();
        for (const auto& v : c.volumes) Make(v.start, v.weight, v.priority);
        const DepthOfField& dof = Evaluate();
        EXPECT_NEAR(dof.gaussianStart.value, c.expected, 1e-4f);
        // The comparison with 10 covers the zero-weight case: a volume is present there, yet it
        // must not mark the parameter as overridden.
        EXPECT_EQ(dof.gaussianStart.overrideState, !c.volumes.empty() && c.expected != 10);
        EXPECT_EQ(dof.gaussianEnd.value, 30);  // never overridden
        EXPECT_FALSE(dof.gaussianEnd.overrideState);
    }
}

TEST_F(VolumeTest, TheVignetteCentreBlendsAsAVector) {
    auto volume = engine::Node::Create("Volume")->AddComponent<Volume>();
    volume->weight = 0.5f;
    volume->profile = std::make_shared<VolumeProfile>();
    volume->profile->Add<render::Vignette>()->center.Override(Vector2(0.9f, 0.1f));
    VolumeManager::instance().Update(~0);
    const auto& vignette = VolumeManager::instance().stack().GetComponent<render::Vignette>();
    EXPECT_NEAR(vignette.center.value.x, 0.7f, 1e-6f);  // from the default 0.5 half-way to 0.9
    EXPECT_NEAR(vignette.center.value.y, 0.3f, 1e-6f);
}

TEST_F(VolumeTest, EveryParameterLaneBlendsAsItsOwnInterpolationDoes) {
    // Makes sure PairParameter has no lane, since otherwise the check of its result would not
    // exercise the virtual Interp.
    EXPECT_EQ(EveryLane().other.lane(), render::ParameterLane::Other);
    auto volume = engine::Node::Create("Volume")->AddComponent<Volume>();
    volume->weight = 0.5f;
    volume->profile = std::make_shared<VolumeProfile>();
    // Passing true marks every parameter as overridden, so plain assignments to value are enough
    // below.
    auto to = volume->profile->Add<EveryLane>(true);
    to->f.value = 3.0f;
    to->i.value = 7;
    to->b.value = true;
    to->c.value = Color{1, 0.5f, 0, 1};
    to->v.value = Vector4(2, 4, 6, 8);
    to->cf.value = 0.25f;
    to->ci.value = 3;
    to->other.value = Vector2(4, 8);
    auto& manager = VolumeManager::instance();
    manager.Update();
    // The reference is read again after the second Update, so the component must stay the same
    // object in the stack from one update to the next.
    const EveryLane& got = manager.stack().GetComponent<EveryLane>();
    // At weight 0.5 each number lands half-way from its initial value: f from 1 to 3 gives 2, cf
    // from 0 to 0.25 gives 0.125, ci from 1 to 3 gives 2.
    EXPECT_FLOAT_EQ(got.f.value, 2.0f);
    EXPECT_EQ(got.i.value, 5);  // 4.5 rounds away from zero
    EXPECT_TRUE(got.b.value);
    EXPECT_EQ(got.c.value, (Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(got.v.value, Vector4(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(got.cf.value, 0.125f);
    EXPECT_EQ(got.ci.value, 2);
    EXPECT_EQ(got.other.value, Vector2(2, 4));  // through its virtual interpolation
    for (const auto* p : got.parameters()) EXPECT_TRUE(p->overrideState);

    // A reset puts every lane back to its initial value.
    engine::Object::DestroyImmediate(volume->nodeShared());
    manager.Update();
    EXPECT_FLOAT_EQ(got.f.value, 1.0f);
    EXPECT_EQ(got.ci.value, 1);
    EXPECT_EQ(got.other.value, Vector2(0.0f));
    EXPECT_FALSE(got.b.value);
}

TEST_F(VolumeTest, WhatTakesNoPart) {
    // The base gives 20 at priority 0. The others have full weight, priority 9 and a start of
    // their own, so one that wrongly took part would replace 20 with a number that tells which it
    // was.
    auto base = Make(20, 1, 0);
    auto disabled = Make(90, 1, 9);
    disabled->setEnabled(false);
    auto local = Make(80, 1, 9);
    local->isGlobal = false;
    auto inactive = Make(70, 1, 9);
    inactive->profile->Get<DepthOfField>()->active = false;
    auto noProfile = Make(60, 1, 9);
    noProfile->profile = nullptr;
    auto otherLayer = Make(50, 1, 9);
    otherLayer->node()->setLayer(4);
    // The mask clears bit 4, so the volume on layer 4 is left out; with all layers let in below,
    // its 50 wins over the base.
    EXPECT_NEAR(Evaluate(~(1 << 4)).gaussianStart.value, 20, 1e-4f);
    EXPECT_NEAR(Evaluate().gaussianStart.value, 50, 1e-4f);
}

TEST_F(VolumeTest, EvaluationStartsAfreshEachTime) {
    auto volume = Make(20, 1, 0);
    EXPECT_NEAR(Evaluate().gaussianStart.value, 20, 1e-4f);
    // Blending onto the previous result would stay at 20, since half-way from 20 to 20 is 20. Only
    // a fresh start from the default 10 gives 15.
    volume->weight = 0.5f;
    EXPECT_NEAR(Evaluate().gaussianStart.value, 15, 1e-4f);
    engine::Object::DestroyImmediate(volume->nodeShared());
    const DepthOfField& dof = Evaluate();
    EXPECT_NEAR(dof.gaussianStart.value, 10, 1e-4f);
    EXPECT_FALSE(dof.gaussianStart.overrideState);
}

TEST_F(VolumeTest, SwitchesTurnOverAtAnyWeight) {
    // A switch has no half-way value, so a weight of 0.1 is enough to turn it on. The start of 10
    // equals the default.
    Make(10, 0.1f, 0, true);
    EXPECT_TRUE(Evaluate().highQualitySampling.value);
}

TEST_F(VolumeTest, ProfileHoldsOneComponentPerType) {
    VolumeProfile profile;
    EXPECT_FALSE(profile.Has<DepthOfField>());
    auto dof = profile.Add<DepthOfField>(true);
    EXPECT_TRUE(dof->gaussianMaxRadius.overrideState);
    // A second component of the same type is refused with an exception and does not replace the
    // first.
    EXPECT_THROW(profile.Add<DepthOfField>(), std::invalid_argument);
    std::shared_ptr<DepthOfField> found;
    ASSERT_TRUE(profile.TryGet(found));
    // The profile hands out the stored component itself, so edits made through either pointer are
    // seen by both.
    EXPECT_EQ(found, dof);
    EXPECT_EQ(found->typeName(), "DepthOfField");
    profile.Remove<DepthOfField>();
    EXPECT_FALSE(profile.TryGet(found));
    EXPECT_TRUE(profile.components().empty());
}

TEST_F(VolumeTest, LocalVolumesWeighInByTheCameraDistanceOverTheirBlendDistance) {
    auto local = Make(20.0f, 1.0f, 0.0f);
    local->isGlobal = false;
    // With the node at x = 10 the box spans 9 to 11. A camera at 13 is 2 units from the face, so
    // the weight is 1 - 2/4 = 0.5 and the result 10 + 0.5 * 10 = 15. At 20 it is 9 units out, past
    // the blend distance of 4.
    local->size = {2, 2, 2};
    local->blendDistance = 4.0f;
    local->node()->setPosition({10, 0, 0});
    // One stack serves all the cases, so each update also has to undo the result of the one
    // before.
    render::VolumeStack stack;
    struct Case {
        Vector3 camera;
        float expected;
    };
    // Default 10; inside the box 20; 2 units out of the face half way; beyond the blend nothing.
    for (const Case& c : {Case{{10, 0, 0}, 20.0f}, Case{{13, 0, 0}, 15.0f}, Case{{20, 0, 0}, 10.0f}}) {
        VolumeManager::instance().Update(stack, ~0, c.camera);
        EXPECT_FLOAT_EQ(stack.GetComponent<DepthOfField>().gaussianStart.value, c.expected) << c.camera.x;
    }
    // Without a camera position a local volume takes no part.
    VolumeManager::instance().Update(stack, ~0);
    EXPECT_FLOAT_EQ(stack.GetComponent<DepthOfField>().gaussianStart.value, 10.0f);
    // With no blend distance the edge is hard: at 11.5 the camera is half a unit outside the face
    // and the volume gives nothing.
    local->blendDistance = 0.0f;
    VolumeManager::instance().Update(stack, ~0, Vector3{11.5f, 0, 0});
    EXPECT_FLOAT_EQ(stack.GetComponent<DepthOfField>().gaussianStart.value, 10.0f);
}

TEST_F(VolumeTest, TheStackFindsBlendedComponentsByTypeName) {
    Make(12.0f, 1.0f, 0.0f);
    render::VolumeStack stack;
    // Lookup by name gives null until an update has blended a component of that type into this
    // stack.
    EXPECT_EQ(stack.Find("DepthOfField"), nullptr);
    VolumeManager::instance().Update(stack);
    auto* found = stack.Find("DepthOfField");
    ASSERT_NE(found, nullptr);
    // Find returns the base type; the cast relies on the name having matched DepthOfField.
    EXPECT_FLOAT_EQ(static_cast<DepthOfField*>(found)->gaussianStart.value, 12.0f);
    EXPECT_EQ(stack.Find("Vignette"), nullptr);
}

}  // namespace
}  // namespace stalwyn::test
