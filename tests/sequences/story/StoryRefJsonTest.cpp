// The package form of a story: what a good file carries, and every bound a bad one breaks.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "sequences/story/StoryRef.h"
#include "sequences/story/StoryRefJson.h"

namespace stalwyn::test {
namespace {

// The three members that a story cannot do without, with no braces around them, so that Doc can
// add more and one bad case can leave the object open.
const std::string kHead = R"("format":"stalwyn-story","version":1,"storyId":"s1")";

// Puts the comma in only when something follows it: Doc("") is a valid story with the head alone,
// and a comma before the closing brace would not be valid JSON.
std::string Doc(const std::string& members) { return "{" + kHead + (members.empty() ? "" : "," + members) + "}"; }
// Takes the list's inside without its brackets, so a case can pass one actor, several, or a value
// that is no actor, such as 5.
std::string Actors(const std::string& actors) { return Doc(R"("actors":[)" + actors + "]"); }

TEST(StoryRefJson, ReadsEveryFieldOfAStory) {
    // The three actors give their type in three ways: by name, by number, and not at all.
    const auto story = StoryRefJson::Parse(Doc(R"(
        "storyName": "Harbor", "sceneName": "Dock", "timelineAsset": "assets/res/story/s1/timeline",
        "overlayPath": "Assets/Arts/Story/s1/", "overlayActors": [["b", "2"], ["a", "1"]],
        "overlayActorBlackList": [["x", ""]], "cameraFollowActorId": "Actor2",
        "rootPosition": [1, 2.5, -3], "rootRotation": [0, 90, 0], "envLightId": "night",
        "actors": [
          { "actorId": "Actor1", "actorType": "SceneItem", "displayName": "Cargo",
            "templateName": "assets/res/prefab/crate", "attachedPoints": [["S_Hit", "Lid"]],
            "sceneObjectPath": "Dock/Crate", "scenePosition": [0, 0, 4] },
          { "actorId": "Actor2", "actorType": 2 },
          { "actorId": "Actor3" } ])"),
                                           "s1.story");
    EXPECT_EQ(story->storyId, "s1");
    EXPECT_EQ(story->name(), "Harbor");
    EXPECT_EQ(story->sceneName, "Dock");
    // The file's timelineAsset text goes into timelineLocation; the member that is called
    // timelineAsset holds the loaded object and stays null.
    EXPECT_EQ(story->timelineLocation, "assets/res/story/s1/timeline");
    EXPECT_EQ(story->timelineAsset, nullptr) << "the timeline is loaded by whoever plays the story";
    EXPECT_EQ(story->overlayPath, "Assets/Arts/Story/s1/");
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(story->overlayActors.Count(), 2);
    // The file lists "b" before "a", so a sorted container would fail here.
    EXPECT_EQ(story->overlayActors.list[0].Key, "b") << "pairs keep their order";
    EXPECT_EQ(story->overlayActorBlackList.Count(), 1);
    EXPECT_EQ(story->cameraFollowActorId, "Actor2");
    EXPECT_EQ(story->rootPosition, Vector3(1, 2.5f, -3));
    EXPECT_EQ(story->rootRotation, Vector3(0, 90, 0));
    EXPECT_EQ(story->envLightId, "night");
    ASSERT_EQ(story->actors.size(), 3u);
    const StoryActor& cargo = story->actors[0];
    EXPECT_EQ(cargo.actorType, ActorType::SceneItem);
    EXPECT_EQ(cargo.displayName, "Cargo");
    EXPECT_EQ(cargo.templateName, "assets/res/prefab/crate");
    EXPECT_EQ(cargo.attachedPoints.ToDictionary().at("S_Hit"), "Lid");
    EXPECT_EQ(cargo.sceneObjectPath, "Dock/Crate");
    EXPECT_EQ(cargo.scenePosition, Vector3(0, 0, 4));
    // Number 2 is the weapon type; the refused cases below show that 3 is already out of range and
    // that 1.5 is no type at all.
    EXPECT_EQ(story->actors[1].actorType, ActorType::Weapon);
    EXPECT_EQ(story->actors[2].actorType, ActorType::Role) << "an actor is a role unless it says otherwise";
    // Actor1 to Actor3 are taken, so the next id is Actor4.
    EXPECT_EQ(story->GetNextActorId(), "Actor4");

    // The last part of the given path becomes the name: assets/res/story/s1/s1 gives "s1".
    EXPECT_EQ(StoryRefJson::Parse(Doc(""), "assets/res/story/s1/s1")->name(), "s1")
        << "without a story name the story is named after its file";
}

// Each row is meant to break one rule, and its error has to name the exact place, such as
// actors[1].actorId, so that an author can find the entry in a long file.
TEST(StoryRefJson, BadStoriesAreRefusedWithTheirPlace) {
    std::string many;
    // 65 actors are one more than the limit. The ids A0 to A64 differ, so the count is refused and
    // not a repeated id.
    for (int i = 0; i < 65; ++i) many += (i ? "," : "") + std::string(R"({"actorId":"A)") + std::to_string(i) + "\"}";
    std::string pairs;
    // The same for pairs: keys k0 to k64 are distinct and go one past the limit of 64.
    for (int i = 0; i < 65; ++i) pairs += (i ? "," : "") + std::string(R"(["k)") + std::to_string(i) + R"(","v"])";
    struct Case {
        std::string text;
        const char* error;
    };
    // Places begin with the name passed to Parse and count from zero. Sizes sit just past their
    // bounds: 257 letters against 256 bytes, and 257 KiB of spaces against 256 KiB. A number too
    // large for JSON, 1e999, fails as bad JSON, while 1e7 parses and is then refused for its size.
    const Case cases[] = {
        {"[]", "x.story: expected an object"},
        {R"({"format":"stalwyn-envlight","version":1,"storyId":"s"})", "x.story.format: expected \"stalwyn-story\""},
        {R"({"format":"stalwyn-story","version":2,"storyId":"s"})", "x.story.version: expected 1"},
        {R"({"format":"stalwyn-story","version":1})", "x.story.storyId: missing"},
        {Doc(R"("extra":1)"), "x.story: unknown key \"extra\""},
        {R"({"format":"stalwyn-story","version":1,"storyId":""})", "x.story.storyId: expected a non-empty text"},
        {Doc(R"("storyName":"a\u0007b")"), "x.story.storyName: control characters"},
        {Doc(R"("sceneName":")" + std::string(257, 'a') + "\""), "x.story.sceneName: expected at most 256 bytes"},
        {Doc(R"("sceneName":5)"), "x.story.sceneName: expected a string"},
        {Doc(R"("timelineAsset":"../secret")"), "x.story.timelineAsset"},
        {Doc(R"("timelineAsset":"/abs/timeline")"), "x.story.timelineAsset"},
        {Doc(R"("timelineAsset":"assets/Res/story")"), "x.story.timelineAsset: expected a lower-case package location"},
        {Doc(R"("rootPosition":[1,2])"), "x.story.rootPosition: expected [x, y, z]"},
        {Doc(R"("rootPosition":[1,2,1e7])"), "x.story.rootPosition[2]: expected at most 1e6 in size"},
        {Doc(R"("rootRotation":[1,"2",3])"), "x.story.rootRotation[1]: expected a number"},
        {Doc(R"("rootPosition":[1,2,1e999])"), "x.story: not valid JSON"},
        {Doc(R"("overlayActors":{"a":"b"})"), "x.story.overlayActors: expected a list of [key, value] pairs"},
        {Doc(R"("overlayActors":[["a"]])"), "x.story.overlayActors[0]: expected [key, value]"},
        {Doc(R"("overlayActors":[["a",1]])"), "x.story.overlayActors[0][1]: expected a string"},
        {Doc(R"("overlayActors":[["a","1"],["a","2"]])"), "x.story.overlayActors[1][0]: \"a\" is used twice"},
        {Doc(R"("overlayActorBlackList":[)" + pairs + "]"), "x.story.overlayActorBlackList: expected at most 64 pairs"},
        {Doc(R"("actors":{})"), "x.story.actors: expected an array"},
        {Actors("5"), "x.story.actors[0]: expected an object"},
        {Actors(R"({"displayName":"no id"})"), "x.story.actors[0].actorId: missing"},
        {Actors(R"({"actorId":"a/b"})"), "x.story.actors[0].actorId: expected no '/'"},
        {Actors(R"({"actorId":"A","actorType":"Hero"})"), "x.story.actors[0].actorType: expected Role, SceneItem"},
        {Actors(R"({"actorId":"A","actorType":3})"), "x.story.actors[0].actorType: expected Role, SceneItem"},
        {Actors(R"({"actorId":"A","actorType":1.5})"), "x.story.actors[0].actorType: expected a whole number"},
        {Actors(R"({"actorId":"A","colour":1})"), "x.story.actors[0]: unknown key \"colour\""},
        {Actors(R"({"actorId":"A","templateName":"assets/../x"})"), "x.story.actors[0].templateName"},
        {Actors(R"({"actorId":"A","attachedPoints":[["S_Hit","a\nb"]]})"),
         "x.story.actors[0].attachedPoints[0][1]: control characters"},
        {Actors(R"({"actorId":"A","scenePosition":[0,0,-2e6]})"), "x.story.actors[0].scenePosition[2]: expected at most 1e6"},
        {Actors(R"({"actorId":"A"},{"actorId":"A"})"), "x.story.actors[1].actorId: \"A\" is used twice"},
        {Actors(many), "x.story.actors: expected at most 64 actors"},
        {std::string(20, '[') + std::string(20, ']'), "x.story: nested too deeply"},
        {Actors(R"({"actorId":"A","attachedPoints":[[[[[["k"]]]]]]})"), "x.story: nested too deeply"},
        {"{" + kHead, "x.story: not valid JSON"},
        {std::string(257 * 1024, ' '), "x.story: larger than 256 KiB"},
    };
    for (const auto& row : cases) {
        try {
            StoryRefJson::Parse(row.text, "x.story");
            // Reached when Parse accepts a bad text. The cut to 120 characters keeps the report
            // readable, since one of the rows is 257 KiB long.
            ADD_FAILURE() << "accepted: " << row.text.substr(0, 120);
        } catch (const std::runtime_error& e) {
            // The message must start with the expected text. Some rows give the place alone, which
            // leaves the wording after it free to change.
            EXPECT_EQ(std::string(e.what()).rfind(row.error, 0), 0u) << row.error << "\n  got: " << e.what();
        }
    }
}

// Reads the real content file from the source tree, so a change to the format that the shipped
// story does not follow shows up here.
TEST(StoryRefJson, TheShippedStoryReads) {
    const std::string file =
        std::string(STALWYN_SOURCE_DIR) + "/content/packsrc/Main/assets/res/story/harbor/harbor.story";
    // Binary mode hands the parser the file's exact bytes, with no line ends converted on the way.
    std::ifstream in(file, std::ios::binary);
    // Takes everything up to the end of the stream. If the file could not be opened, the text is
    // simply empty and nothing is thrown at this point.
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto story = StoryRefJson::Parse(text, "harbor.story");
    EXPECT_EQ(story->storyId, "harbor");
    EXPECT_EQ(story->timelineLocation, "assets/res/story/harbor/timeline");
    EXPECT_EQ(story->actors.size(), 3u);
}

}  // namespace
}  // namespace stalwyn::test
