// The character-effect members of the template library: effect templates that report their
// sequence's end or their animation events to the script's callback.
#include <gtest/gtest.h>

#include "assets/TemplateFixture.h"
#include "assets/templates/TemplateTypes.h"
#include "character/CharacterEffectFunctions.h"
#include "platform/timeline/PlayableDirector.h"

namespace stalwyn::test {
namespace {

using T = CharacterEffectFunctions;

inline constexpr const char* kTimelineBundle = "assets/res/extra/timeline.assetpack";

/// The sample package plus an effect template with a timeline director.
class CharacterEffectFunctionsTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        RegisterTemplateTypes();
        InitOffline("v1", [](const std::filesystem::path& source) {
            WriteFile(source / "assets/res/ui/Placed.json",
                      R"({"nodes": [{"name": "Placed", "position": [1, 2, 3]}]})");
            WriteFile(source / "assets/res/extra/Timeline.json",
                      R"({"nodes": [{"name": "Timeline",
                          "components": [{"type": "PlayableDirector"}]}]})");
        });
    }
};

TEST_F(CharacterEffectFunctionsTest, ATimelineTemplateReportsItsEndToTheCallback) {
    std::vector<std::string> events;
    auto record = [&](float f, int i, const std::string& s,
                      const std::shared_ptr<engine::Object>& o) {
        events.push_back(std::to_string(static_cast<int>(f)) + "," + std::to_string(i) + "," + s +
                         (o ? ",obj" : ",nil"));
    };
    auto timeline = T::addCharacterEffectControl(kTimelineBundle, "Timeline", nullptr, record);
    ASSERT_TRUE(timeline);
    auto director = timeline->GetComponent<engine::PlayableDirector>();
    ASSERT_TRUE(director);
    director->Play();
    EXPECT_TRUE(events.empty());
    director->Stop();
    EXPECT_EQ(events, std::vector<std::string>{"0,0,end,nil"});

    events.clear();
    auto plain = T::addCharacterEffectControl(kPlacedBundle, "Placed", nullptr, record);
    ASSERT_TRUE(plain);
    engine::Object::DestroyImmediate(plain);
    EXPECT_TRUE(events.empty());  // no director: nothing reports an end

    EXPECT_EQ(T::addCharacterEffectControl(kMissingBundle, "Fx", nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace stalwyn::test
