// Clones through the registry: the most derived registered class is made, every settable field
// of it and its bases is copied, and the copy is independent of its source.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/ObjectCloner.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

// Clones data objects with ObjectCloner::Clone and node trees with ObjectCloner::CloneTree, then
// compares each copy with its source. RegisterTypes tells the registry which classes can be made
// and which fields are copied, and it must run before a clone is asked for. Some classes here are
// left out of it on purpose, so that cloning them ends in a ReflectError. The tree tests also need
// the engine fixture, because nodes live in the active scene.
class PulseData : public engine::ScriptableObject {
public:
    float rate = 0;
    std::string label;
    std::shared_ptr<engine::Object> target;
};

// Adds one field to a registered base, so a full copy needs fields from both classes.
class StrongPulseData : public PulseData {
public:
    int boost = 0;
};

// Not registered. It serves as a class that can't be cloned and as the target of a reference.
class UnregisteredPulse : public engine::ScriptableObject {};

// Records, when it wakes, how many components its node carries by then.
class ClonerWaker : public engine::Component {
public:
    ClonerWaker() : Component("ClonerWaker") {}
    int strength = 0;
    // Not a registered field, so the cloner has no way to copy it: a value on the clone was
    // written by the clone's own OnEnable. It stays -1 if that never ran.
    int siblingsAtEnable = -1;

protected:
    // The count includes this component itself.
    void OnEnable() override { siblingsAtEnable = static_cast<int>(node()->components().size()); }
};

class ClonerTail : public engine::Component {
public:
    ClonerTail() : Component("ClonerTail") {}
};

// A component missing from the registry, used to make a tree clone fail.
class UnregisteredPart : public engine::Component {
public:
    UnregisteredPart() : Component("UnregisteredPart") {}
};

// Runs its body once per process, however many tests call it.
void RegisterTypes() {
    static const bool once = [] {
        reflect::EnsureRegistered();
        reflect::Class<PulseData>("ClonerPulseData")
            .Base<engine::Object>()
            .Field("rate", &PulseData::rate)
            .Field("label", &PulseData::label)
            .Field("target", &PulseData::target);
        // Names PulseData as its base, which is registered just above. That link is how "rate" and
        // "label" are found for a StrongPulseData.
        reflect::Class<StrongPulseData>("ClonerStrongPulseData")
            .Base<PulseData>()
            .Field("boost", &StrongPulseData::boost);
        reflect::Class<ClonerWaker>("ClonerWaker")
            .Base<engine::Component>()
            .Field("strength", &ClonerWaker::strength);
        reflect::Class<ClonerTail>("ClonerTail").Base<engine::Component>();
        return true;
    }();
    (void)once;
}

TEST(ObjectCloner, CopiesTheFieldsOfTheClassAndItsBases) {
    RegisterTypes();
    StrongPulseData source;
    source.setName("Pulse");
    source.rate = 2.5f;
    source.label = "beat";
    source.boost = 4;
    // The target's class can't be cloned, so a cloner that tried to copy the referenced object
    // would throw here rather than share it.
    source.target = std::make_shared<UnregisteredPulse>();

    // Clone is given the source by reference and returns a base pointer. The cast proves that the
    // derived class was made, not PulseData.
    auto copy = std::dynamic_pointer_cast<StrongPulseData>(reflect::ObjectCloner::Clone(source));
    ASSERT_NE(copy, nullptr);
    // The copy is an object of its own with a new id; the id is not among the copied values.
    EXPECT_NE(copy->GetInstanceID(), source.GetInstanceID());
    EXPECT_EQ(copy->name(), "Pulse");
    EXPECT_EQ(copy->rate, 2.5f);
    EXPECT_EQ(copy->label, "beat");
    EXPECT_EQ(copy->boost, 4);
    EXPECT_EQ(copy->target, source.target);  // references stay references

    // Changing the copy's string must not reach the source.
    copy->label = "changed";
    EXPECT_EQ(source.label, "beat");
}

TEST(ObjectCloner, RefusesClassesItCannotMake) {
    RegisterTypes();
    UnregisteredPulse loose;  // only its Object base is known, and Object has no factory
    EXPECT_THROW(reflect::ObjectCloner::Clone(loose), reflect::ReflectError);
}

// Adds the type registration to the engine fixture, whose active scene receives the nodes and
// their copies.
class ObjectClonerTreeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTypes();
    }
    // Counts living roots in the active scene. A root that has been destroyed but is still listed
    // is left out, so a copy that was taken down again doesn't count.
    static int RootCount() {
        int count = 0;
        for (const auto& root : engine::SceneManager::GetActiveScene()->rootNodes())
            if (root->IsAlive()) ++count;
        return count;
    }
};

TEST_F(ObjectClonerTreeTest, ATreeIsCopiedWithItsNodesAndComponents) {
    auto source = engine::Node::Create("Template");
    source->setTag("Player");
    source->setLayer(5);
    source->setLocalPosition(Vector3(1, 2, 3));
    source->setLocalScale(Vector3(2.0f));
    auto waker = source->AddComponent<ClonerWaker>();
    // Differs from the default of 0, so finding 9 on the copy shows that the field was copied.
    waker->strength = 9;
    source->AddComponent<ClonerTail>()->setEnabled(false);
    auto hidden = engine::Node::Create("Hidden", source);
    // The inactive node has a child, so the test also covers that the cloner goes down into
    // inactive branches.
    hidden->SetActive(false);
    hidden->setLocalPosition(Vector3(0, 4, 0));
    engine::Node::Create("Leaf", hidden);

    // Takes the root of the tree by reference and returns the root of the copy, which has no
    // parent and keeps the name without a suffix.
    auto copy = reflect::ObjectCloner::CloneTree(*source);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->name(), "Template");
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->localScale(), Vector3(2.0f));
    EXPECT_TRUE(copy->activeSelf());
    auto copiedWaker = copy->GetComponent<ClonerWaker>();
    ASSERT_NE(copiedWaker, nullptr);
    EXPECT_NE(copiedWaker, waker);
    // "strength" is a registered field, unlike siblingsAtEnable.
    EXPECT_EQ(copiedWaker->strength, 9);
    // It woke with its sibling already there.
    EXPECT_EQ(copiedWaker->siblingsAtEnable, 2);
    // The disabled state has to be carried over even though ClonerTail registers no fields of its
    // own.
    auto tail = copy->GetComponent<ClonerTail>();
    ASSERT_NE(tail, nullptr);
    EXPECT_FALSE(tail->enabled());
    ASSERT_EQ(copy->children().size(), 1u);
    const auto& copiedHidden = copy->children()[0];
    EXPECT_EQ(copiedHidden->name(), "Hidden");
    EXPECT_FALSE(copiedHidden->activeSelf());
    EXPECT_EQ(copiedHidden->localPosition(), Vector3(0, 4, 0));
    ASSERT_EQ(copiedHidden->children().size(), 1u);
    EXPECT_EQ(copiedHidden->children()[0]->name(), "Leaf");
    // The source is untouched.
    EXPECT_EQ(source->children().size(), 1u);
    // The waker and the tail; cloning must not add components to the source or move them away.
    EXPECT_EQ(source->components().size(), 2u);
}

// The part that can't be cloned sits on the child, so the root alone gives no reason to refuse.
// The failure must still leave no new root in the scene.
TEST_F(ObjectClonerTreeTest, AComponentThatCannotBeClonedLeavesNoPartialCopy) {
    auto source = engine::Node::Create("Template");
    engine::Node::Create("Child", source)->AddComponent<UnregisteredPart>();
    // Taken after the source was built, so the source itself is part of the count and just a
    // leftover copy would raise it.
    const int roots = RootCount();
    EXPECT_THROW(reflect::ObjectCloner::CloneTree(*source), reflect::ReflectError);
    EXPECT_EQ(RootCount(), roots);
}

}  // namespace
}  // namespace stalwyn::test
