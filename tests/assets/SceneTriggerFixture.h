#pragma once
// A range trigger and scene objects on the manual clock: every Step() is one fixed step, and the
// range trigger's callbacks are recorded as "<callback>:<object name or none>".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/sceneobjects/RangeTrigger.h"
#include "assets/sceneobjects/SceneObjectBoxTrigger.h"
#include "assets/sceneobjects/SceneObjectClick.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {

class SceneTriggerTest : public EngineTest {
protected:
    using Events = std::vector<std::string>;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Time::setFixedDeltaTime(0.02f);
    }

    void FixedStep(int steps = 1) { EngineTest::Step(steps, 0.02f); }

    /// A range trigger with every callback recorded, on a unit-radius trigger sphere.
    std::shared_ptr<RangeTrigger> MakeRange(const std::string& name, Vector3 at) {
        auto node = engine::Node::Create(name);
        node->setPosition(at);
        auto sphere = node->AddComponent<physics::SphereCollider>();
        sphere->radius = 1.0f;
        sphere->isTrigger = true;
        auto range = RangeTrigger::AddRangeTrigger(node);
        auto record = [this, name](const char* what) {
            return [this, name, what](const auto& component) {
                events_.push_back(name + "." + what + ":" +
                                  (component ? component->node()->name() : "none"));
            };
        };
        range->SetOnEnter(record("enter"));
        range->SetOnStay(record("stay"));
        range->SetOnExit(record("exit"));
        range->SetOnEnter2(record("enter2"));
        range->SetOnExit2(record("exit2"));
        return range;
    }

    /// A scene object with a box trigger (unit box) and a click component.
    static std::shared_ptr<SceneObjectBoxTrigger> MakeObject(const std::string& name, Vector3 at) {
        auto node = engine::Node::Create(name);
        node->setPosition(at);
        auto trigger = SceneObjectBoxTrigger::GetSceneObjectBoxTrigger(node, 0, 0);
        trigger->autoSize = false;
        node->AddComponent<SceneObjectClick>();
        return trigger;
    }

    /// The recorded events without the stays, which every step repeats; clears the record.
    Events TakeWithoutStays() {
        Events out;
        for (auto& e : events_)
            if (e.find(".stay:") == std::string::npos) out.push_back(e);
        events_.clear();
        return out;
    }
    Events Take() {
        Events out = std::move(events_);
        events_.clear();
        return out;
    }

    Events events_;
};

}  // namespace stalwyn::test
