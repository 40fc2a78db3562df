// Clones through the registry: the most derived registered class is made, every settable field
// of it and its bases is copied, and the copy is independent of its source.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/ScriptableObject.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/ObjectCloner.h"

namespace stalwyn::test {
namespace {

class PulseData : public engine::ScriptableObject {
public:
    float rate = 0;
    std::string label;
    std::shared_ptr<engine::Object> target;
};

class StrongPulseData : public PulseData {
public:
    int boost = 0;
};

class UnregisteredPulse : public engine::ScriptableObject {};

void RegisterTypes() {
    static const bool once = [] {
        reflect::EnsureRegistered();
        reflect::Class<PulseData>("ClonerPulseData")
            .Base<engine::Object>()
            .Field("rate", &PulseData::rate)
            .Field("label", &PulseData::label)
            .Field("target", &PulseData::target);
        reflect::Class<StrongPulseData>("ClonerStrongPulseData")
            .Base<PulseData>()
            .Field("boost", &StrongPulseData::boost);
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
    source.target = std::make_shared<UnregisteredPulse>();

    auto copy = std::dynamic_pointer_cast<StrongPulseData>(reflect::ObjectCloner::Clone(source));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetInstanceID(), source.GetInstanceID());
    EXPECT_EQ(copy->name(), "Pulse");
    EXPECT_EQ(copy->rate, 2.5f);
    EXPECT_EQ(copy->label, "beat");
    EXPECT_EQ(copy->boost, 4);
    EXPECT_EQ(copy->target, source.target);  // references stay references

    copy->label = "changed";
    EXPECT_EQ(source.label, "beat");
}

TEST(ObjectCloner, RefusesClassesItCannotMake) {
    RegisterTypes();
    UnregisteredPulse loose;  // only its Object base is known, and Object has no factory
    EXPECT_THROW(reflect::ObjectCloner::Clone(loose), reflect::ReflectError);
}

}  // namespace
}  // namespace stalwyn::test
