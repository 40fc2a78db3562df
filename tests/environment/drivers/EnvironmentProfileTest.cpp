// Environment profiles from packages: the parts they give over their queue's defaults, every
// fault a message naming the file, and the text they write reading back to the same profile.
#include <gtest/gtest.h>

#include <string>

#include "environment/drivers/EnvironmentProfile.h"

namespace stalwyn::test {
namespace {

using environment::EnvironmentProfile;

// Feeds JSON texts to EnvironmentProfile::Parse and checks either the ComEnvir it fills or the
// exception it throws. This constant holds the three required members without the surrounding
// braces, so a case opens the object, adds its own members after a leading comma and closes it
// again. The name passed beside the text serves only as a label, and error messages start with it.
// Valid texts are followed through envir() and ToJson(), refused ones through what().
const std::string kHead = R"("format":"stalwyn-envprofile","version":1,"name":"p")";

TEST(EnvironmentProfileTest, PartsOverrideTheDefaultsOfTheirQueue) {
    const auto base = EnvironmentProfile::Parse("{" + kHead + R"(,"fog":{"start":5}})", "base.envprofile");
    EXPECT_EQ(base->name(), "p");
    EXPECT_TRUE(base->envir().m_Fog.m_Enabled);  // base fog is on
    EXPECT_FLOAT_EQ(base->envir().m_Fog.m_Start, 5.0f);

    const auto overlay = EnvironmentProfile::Parse(
        "{" + kHead + R"(,"queue":2,"envColor":{"sceneColor":[0.5,0.6,0.7,1]},"lightColor":{"mainLightIntensity":0.25}})",
        "rain.envprofile");
    const auto& e = overlay->envir();
    EXPECT_EQ(e.m_EnvColor.m_Queue, 2);
    EXPECT_EQ(e.m_SkyBox.m_Queue, 2);
    EXPECT_FALSE(e.m_Fog.m_Enabled);  // an overlay's fog is off unless it says otherwise
    EXPECT_FLOAT_EQ(e.m_EnvColor.m_SceneColor.g, 0.6f);
    EXPECT_FLOAT_EQ(e.m_LightColor.m_MainLightIntensity, 0.25f);
    // The lightColor object gave only the main intensity, so the fill intensity keeps its default.
    EXPECT_FLOAT_EQ(e.m_LightColor.m_FillLightIntensity, 1.0f);

    const auto again = EnvironmentProfile::Parse(overlay->ToJson(), "rain.envprofile");
    EXPECT_EQ(again->ToJson(), overlay->ToJson());
}

TEST(EnvironmentProfileTest, BadProfilesAreRefusedWithTheFileAndThePlace) {
    // Some rows break several rules at once and so fix the order of the checks. The nested row
    // also lacks its format, yet depth is reported first: one object plus five arrays. The blank
    // row is not JSON either, but its 71680 bytes exceed 65536 and size wins.
    const struct {
        std::string text;
        std::string message;
    } rows[] = {
        {"[]", "x.envprofile: expected an object"},
        {"{" + kHead + ",\"extra\":1}", "unknown key \"extra\""},
        {R"({"format":"other","version":1,"name":"p"})", "x.envprofile.format: expected \"stalwyn-envprofile\""},
        {R"({"format":"stalwyn-envprofile","version":2,"name":"p"})", "x.envprofile.version: expected 1"},
        {R"({"format":"stalwyn-envprofile","version":1})", "x.envprofile.name: missing"},
        {"{" + kHead + ",\"queue\":17}", "x.envprofile.queue: expected 0 to 16"},
        {"{" + kHead + ",\"queue\":1.5}", "x.envprofile.queue: expected a whole number"},
        {"{" + kHead + R"(,"envColor":{"sceneColor":[1,1,1]}})", "x.envprofile.envColor.sceneColor: expected 4 numbers"},
        {"{" + kHead + R"(,"fog":{"start":1e7}})", "x.envprofile.fog.start: expected a number within 1e6"},
        {"{" + kHead + R"(,"fog":{"enabled":1}})", "x.envprofile.fog.enabled: expected true or false"},
        {"{" + kHead + R"(,"fog":[1]})", "x.envprofile.fog: expected an object"},
        {"{" + kHead + R"(,"skyBox":{"sunSize":"big"}})", "x.envprofile.skyBox.sunSize: expected a number"},
        {R"({"a":[[[[[1]]]]]})", "x.envprofile: nested too deeply"},
        {"{" + kHead, "x.envprofile: not valid JSON"},
        {std::string(70 * 1024, ' '), "x.envprofile: larger than 64 KiB"},
    };
    for (const auto& row : rows) {
        try {
            EnvironmentProfile::Parse(row.text, "x.envprofile");
            // A non-fatal failure lets the remaining rows run, and the cut to 80 characters keeps
            // the 70 KiB row from flooding the log.
            ADD_FAILURE() << "accepted: " << row.text.substr(0, 80);
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_TRUE(what.starts_with("x.envprofile")) << what;
            EXPECT_NE(what.find(row.message), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace stalwyn::test
