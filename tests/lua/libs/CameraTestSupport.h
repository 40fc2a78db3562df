#pragma once
// Shared pieces of the camera library tests: a base camera tagged as main, nodes destroyed after
// each test, and the console lines of the test.
#include <string>
#include <vector>

#include "lua/libs/LibsTestSupport.h"
#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaStack.h"

namespace stalwyn::test {

class CameraTest : public LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        consoleId = engine::Console::Subscribe(
            [this](const std::string& c, const std::string&, engine::LogType) { console.push_back(c); });
    }
    void TearDown() override {
        engine::Console::Unsubscribe(consoleId);
        CameraStaticFunction::SetBaseCamera(nullptr);
        for (auto& node : nodes)
            if (node->IsAlive()) engine::Object::DestroyImmediate(node);
        nodes.clear();
        LibsTest::TearDown();
    }
    std::shared_ptr<engine::Node> MakeNode(const std::string& name, Vector3 position = Vector3(0.0f),
                                           const std::shared_ptr<engine::Node>& parent = nullptr) {
        auto node = engine::Node::Create(name, parent);
        if (parent) {
            node->setLocalPosition(position);
        } else {
            node->setPosition(position);
            nodes.push_back(node);
        }
        return node;
    }
    std::shared_ptr<engine::Camera> MakeCamera(const std::string& name, Vector3 position = Vector3(0.0f)) {
        return MakeNode(name, position)->AddComponent<engine::Camera>();
    }
    /// A base camera at the origin looking along +Z, also tagged as the engine's main camera.
    std::shared_ptr<engine::Camera> MakeBaseCamera() {
        auto camera = MakeCamera("BaseCamera");
        camera->node()->setTag("MainCamera");
        CameraStaticFunction::InitBaseCamera(camera);
        return camera;
    }
    /// Makes a C++ object a global of the test's Lua state.
    template <class T>
    void SetGlobal(const char* name, const T& value) {
        lua_State* L = Lua().L();
        lua::LuaType<T>::Push(L, value);
        lua_setglobal(L, name);
    }
    bool ConsoleHas(const std::string& line) const {
        for (const auto& c : console)
            if (c == line) return true;
        return false;
    }

    std::vector<std::shared_ptr<engine::Node>> nodes;
    std::vector<std::string> console;
    engine::Console::SubscriptionId consoleId = 0;
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace stalwyn::test
