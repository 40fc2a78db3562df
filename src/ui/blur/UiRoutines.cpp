/*
 * Picks a component that can run coroutines for the UI layer and starts routines on it. Start asks
 * the installed provider first and falls back to a node kept here when there is no provider, or
 * its component is null or not active and enabled.
 */
#include "ui/blur/UiRoutines.h"

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"

namespace stalwyn {

namespace {

class RoutineHost : public engine::Component {
public:
    RoutineHost() : Component("UiRoutineHost") {}
};

struct State {
    UiRoutines::HostProvider provider;
    std::weak_ptr<engine::Node> ownNode;
};
State& S() {
    static State state;
    return state;
}

engine::Component* OwnHost() {
    auto node = S().ownNode.lock();
    // The node is held weakly, so one that was destroyed or deactivated is noticed here and
    // replaced by a new one at the next Start that needs it.
    if (!node || !node->IsAlive() || !node->activeInHierarchy()) {
        node = engine::Node::Create("UIRoutines");
        engine::SceneManager::DontDestroyOnLoad(node);
        node->AddComponent<RoutineHost>();
        S().ownNode = node;
    }
    return node->GetComponent<RoutineHost>().get();
}

}  // namespace

void UiRoutines::SetHost(HostProvider provider) { S().provider = std::move(provider); }

engine::RoutineHandle UiRoutines::Start(engine::Routine routine) {
    engine::Component* host = S().provider ? S().provider() : nullptr;
    if (!host || !host->isActiveAndEnabled()) host = OwnHost();
    return host->StartCoroutine(std::move(routine));
}

void UiRoutines::Shutdown() {
    if (auto node = S().ownNode.lock(); node && node->IsAlive()) engine::Object::DestroyImmediate(node);
    S().ownNode.reset();
}

}  // namespace stalwyn
