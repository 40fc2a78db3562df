#pragma once
// Makes every registered character blink through the animator triggers "Blink1" (single) and
// "Blink2" (double) at random delays, only while the character's current state of layer 0 is
// tagged "Blinkable"; a character with a story-role player blinks on its blink layer too.
//
// Each blink draws from a generator reseeded with (frame count + the record's seed), so records
// with equal seeds that blink in the same frame choose alike. That generator is the manager's
// own: the engine's shared generator is left to its other users.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "character/story/StoryRoleAnimPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/math/Random.h"

namespace stalwyn::character {

class CharacterEyeBlinkManager : public engine::Component {
public:
    static constexpr const char* kSingleBlink = "Blink1";
    static constexpr const char* kDoubleBlink = "Blink2";
    static constexpr const char* kBlinkableTag = "Blinkable";

    class BlinkObj {
    public:
        std::shared_ptr<engine::Animator> _animator;
        std::shared_ptr<StoryRoleAnimPlayer> _storyRoleAnimPlayer;
        float _baseDelayTime = 2.0f;
        float _variantTime = 5.0f;
        float _blinkTime = 0.1f;
        float _doubleBlinkDelay = 0.8f;
        float _timeCounter = 0.0f;
        float _blinkDelayTime = 2.0f;
        int32_t _randomSeed = 1;

        /// Takes the animator and story-role player of `g`; true when there is an animator.
        bool setParam(const std::shared_ptr<engine::Node>& g, int32_t seed);
        /// A live animator whose current state of layer 0 is tagged "Blinkable".
        bool Enable() const;
        /// One frame of blink timing.
        void Update();

    private:
        float NextDelay(engine::Random& random);
    };

    CharacterEyeBlinkManager() : Component("CharacterEyeBlinkManager") {}

    /// The current manager, made on a new node "CharacterEyeBlinkManager" when there is none.
    static std::shared_ptr<CharacterEyeBlinkManager> Instance();
    /// Forgets the instance (the client's shutdown).
    static void Shutdown();

    std::shared_ptr<BlinkObj> Add(const std::shared_ptr<engine::Node>& obj);
    void Remove(const std::shared_ptr<engine::Node>& obj);
    size_t count() const { return _dict.size(); }
    std::shared_ptr<BlinkObj> Find(const std::shared_ptr<engine::Node>& obj) const;

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<std::pair<std::weak_ptr<engine::Node>, std::shared_ptr<BlinkObj>>> _dict;
};

/// Registers the manager for content; its registrations come from the scripts.
void RegisterCharacterEyeBlinkManagerType();

}  // namespace stalwyn::character
