#include "net/http/HttpRoutineRunner.h"

#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"

namespace stalwyn::NetWork {

namespace {
// Weak: the engine owns the node; a reset engine (or a destroyed node) makes a new one.
std::weak_ptr<HttpRoutineRunner> gRunner;
}  // namespace

void HttpRoutineRunner::Run(engine::Routine routine) {
    auto runner = gRunner.lock();
    if (!engine::IsAlive(runner) || runner->node() == nullptr) {
        auto node = engine::Node::Create("HttpRoutineRunner");
        engine::SceneManager::DontDestroyOnLoad(node);
        runner = node->AddComponent<HttpRoutineRunner>();
        gRunner = runner;
    }
    runner->StartCoroutine(std::move(routine));
}

}  // namespace stalwyn::NetWork
