/*
 * Gives the rig tests a scene to work on and clears it away afterwards. The camera makers build on
 * MakeNode, which records each node in nodes_, and TearDown destroys what is recorded there before
 * the engine fixture shuts down. A node created in another way is not cleaned up here.
 */
#pragma once
// Shared pieces of the rig tests: nodes made per test and destroyed after it, a brain camera and
// virtual cameras at given places.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Node.h"
#include "platform/vcam/Brain.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {

class VcamTest : public EngineTest {
protected:
    void TearDown() override {
        // A test may have destroyed some of its nodes itself, so those no longer alive are
        // skipped.
        for (auto& node : nodes_)
            if (node->IsAlive()) engine::Object::DestroyImmediate(node);
        nodes_.clear();
        EngineTest::TearDown();
    }
    std::shared_ptr<engine::Node> MakeNode(const char* name, Vector3 position = Vector3(0.0f)) {
        auto node = engine::Node::Create(name);
        node->setPosition(position);
        nodes_.push_back(node);
        return node;
    }
    std::shared_ptr<vcam::CameraRigBrain> MakeBrain() {
        auto node = MakeNode("MainCamera");
        node->AddComponent<engine::Camera>();
        auto brain = node->AddComponent<vcam::CameraRigBrain>();
        // Manual update leaves it to the test to decide when the brain runs.
        brain->m_UpdateMethod = vcam::CameraRigBrain::UpdateMethod::ManualUpdate;
        return brain;
    }
    std::shared_ptr<vcam::CameraRigVirtualCamera> MakeVcam(const char* name, Vector3 position, int priority) {
        auto vcam = MakeNode(name, position)->AddComponent<vcam::CameraRigVirtualCamera>();
        vcam->m_Priority = priority;
        return vcam;
    }
    std::vector<std::shared_ptr<engine::Node>> nodes_;
};

// Compares each axis on its own, so eps bounds the error per component and not the distance.
inline void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

inline bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace stalwyn::test
