/*
 * Makes registered characters blink. Add stores a BlinkObj per node, and the manager's Update runs
 * each one: its timer grows while the animator is blinkable, and once the delay has passed it sets
 * a trigger, draws the next delay and tells the story-role player. Nodes are held weakly, and an
 * entry stays until Remove is called for its node.
 */
#include "character/story/CharacterEyeBlinkManager.h"

#include "platform/device/Console.h"
#include "platform/engine/Time.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::character {

namespace {

std::weak_ptr<CharacterEyeBlinkManager>& TheInstance() {
    static std::weak_ptr<CharacterEyeBlinkManager> instance;
    return instance;
}

/// The blink's own generator: reseeded before every draw, so nothing else may draw from it.
engine::Random& BlinkRandom() {
    static engine::Random random;
    return random;
}

// Compares ownership instead of addresses, so an expired key is not taken for a new node at the
// same address.
bool Same(const std::weak_ptr<engine::Node>& a, const std::shared_ptr<engine::Node>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

bool CharacterEyeBlinkManager::BlinkObj::setParam(const std::shared_ptr<engine::Node>& g, int32_t seed) {
    _animator = engine::IsAlive(g) ? g->GetComponent<engine::Animator>() : nullptr;
    _storyRoleAnimPlayer = engine::IsAlive(g) ? g->GetComponent<StoryRoleAnimPlayer>() : nullptr;
    _randomSeed = seed;
    return _animator != nullptr;
}

bool CharacterEyeBlinkManager::BlinkObj::Enable() const {
    return engine::IsAlive(_animator) && _animator->GetCurrentAnimatorStateInfo(0).IsTag(kBlinkableTag);
}

float CharacterEyeBlinkManager::BlinkObj::NextDelay(engine::Random& random) {
    random.InitState(static_cast<int32_t>(engine::Time::frameCount() + _randomSeed));
    // With the default fields this gives 2 to 7 s.
    return _baseDelayTime + random.Range(0.0f, _variantTime);
}

void CharacterEyeBlinkManager::BlinkObj::Update() {
    // The timer pauses here and is not reset, so time gathered before an unblinkable state still
    // counts afterwards.
    if (!Enable()) return;
    _timeCounter += engine::Time::deltaTime();
    if (_timeCounter < _blinkDelayTime) return;
    _timeCounter = 0.0f;
    engine::Random& random = BlinkRandom();
    // NextDelay seeds again with the same sum, so the delay does not depend on how many draws are
    // made here.
    random.InitState(static_cast<int32_t>(engine::Time::frameCount() + _randomSeed));
    int mode = 1;
    if (random.Range(0, 10) < 2) {
        _animator->ResetTrigger(kDoubleBlink);
        _animator->SetTrigger(kDoubleBlink);
        // By default 2.8 to 7.8 s, as the double blink adds 0.8 to NextDelay's 2 to 7.
        _blinkDelayTime = NextDelay(random) + _doubleBlinkDelay;
        mode = 2;
    } else {
        _animator->ResetTrigger(kSingleBlink);
        _animator->SetTrigger(kSingleBlink);
        _blinkDelayTime = NextDelay(random);
    }
    if (engine::IsAlive(_storyRoleAnimPlayer)) _storyRoleAnimPlayer->PlayBlink(mode);
}

std::shared_ptr<CharacterEyeBlinkManager> CharacterEyeBlinkManager::Instance() {
    // A destroyed manager may still be referenced elsewhere, so a successful lock alone is not
    // enough.
    if (auto current = TheInstance().lock(); current && current->IsAlive()) return current;
    auto made = engine::Node::Create("CharacterEyeBlinkManager")->AddComponent<CharacterEyeBlinkManager>();
    TheInstance() = made;
    return made;
}

void CharacterEyeBlinkManager::Shutdown() { TheInstance().reset(); }

// The manager that wakes last becomes the current one, even if Instance did not create it.
void CharacterEyeBlinkManager::Awake() { TheInstance() = sharedAs<CharacterEyeBlinkManager>(); }

std::shared_ptr<CharacterEyeBlinkManager::BlinkObj> CharacterEyeBlinkManager::Find(
    const std::shared_ptr<engine::Node>& obj) const {
    for (const auto& [key, record] : _dict)
        if (Same(key, obj)) return record;
    return nullptr;
}

std::shared_ptr<CharacterEyeBlinkManager::BlinkObj> CharacterEyeBlinkManager::Add(const std::shared_ptr<engine::Node>& obj) {
    if (!obj) {
        engine::Console::LogWarning("You art trying to Add Null to Dict, I've skip this action");
        return nullptr;
    }
    if (auto existing = Find(obj)) {
        engine::Console::LogWarning(obj->name() + " already in blink Dict,skip add");
        return existing;
    }
    auto record = std::make_shared<BlinkObj>();
    // The seed is the number of entries so far. With seeds 0, 1 and 2, removing the first leaves
    // two entries, so the next one added gets 2 again.
    if (!record->setParam(obj, static_cast<int32_t>(_dict.size()))) {
        engine::Console::LogWarning(obj->name() + " 沒有找到包含眼睛blend的skin");
        return nullptr;
    }
    _dict.emplace_back(obj, record);
    return record;
}

void CharacterEyeBlinkManager::Remove(const std::shared_ptr<engine::Node>& obj) {
    if (!obj) {
        engine::Console::LogWarning(
            "You are trying to remove Null from blink Dict,I've skip this action ,maybe there has some err in game "
            "logic,be careful!");
        return;
    }
    for (auto it = _dict.begin(); it != _dict.end(); ++it)
        if (Same(it->first, obj)) {
            engine::Console::Log("Remove " + obj->name());
            _dict.erase(it);
            return;
        }
    engine::Console::LogWarning(obj->name() + " not in blink Dict,skip remove");
}

void CharacterEyeBlinkManager::Update() {
    // A record's blink may make scripts register or remove characters.
    const auto records = _dict;
    // The copy shares its records: one removed during the loop can still blink this frame, and one
    // added waits for the next.
    for (const auto& [key, record] : records) record->Update();
}

void RegisterCharacterEyeBlinkManagerType() {
    reflect::Class<CharacterEyeBlinkManager>("CharacterEyeBlinkManager").Base<engine::Component>();
}

}  // namespace stalwyn::character
