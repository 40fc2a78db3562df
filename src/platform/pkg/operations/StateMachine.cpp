/*
 * Owns the nodes and switches between them. AddNode indexes each node by its class, ChangeState
 * finds its target in that index, and Update ticks whichever node is current, or nothing before
 * the first Run.
 */
#include "platform/pkg/operations/StateMachine.h"

#include <stdexcept>

namespace stalwyn::pkg {

void StateMachine::AddNode(std::unique_ptr<IStateNode> node) {
    if (!node) throw std::invalid_argument("StateMachine::AddNode: null node");
    // Through a reference, typeid yields the node's most derived class, not IStateNode.
    const IStateNode& added = *node;
    const std::type_index type(typeid(added));
    if (byType_.contains(type))
        throw std::logic_error(std::string("StateMachine: node already added: ") + type.name());
    IStateNode* raw = node.get();
    nodes_.push_back(std::move(node));
    byType_.emplace(type, raw);
    raw->OnCreate(*this);
}

IStateNode* StateMachine::Find(std::type_index type) const {
    auto it = byType_.find(type);
    if (it == byType_.end())
        throw std::logic_error(std::string("StateMachine: no such node: ") + type.name());
    return it->second;
}

void StateMachine::Run(std::type_index type) {
    ChangeState(type);
}

void StateMachine::ChangeState(std::type_index type) {
    // Looked up first, so an unknown type throws while the current node is still entered.
    IStateNode* target = Find(type);
    ++transitions_;
    if (current_ != nullptr) current_->OnExit();
    previous_ = current_;
    // Assigned before OnEnter, because a nested change made there would otherwise be overwritten.
    current_ = target;
    target->OnEnter();
}

void StateMachine::Update() {
    if (current_ != nullptr) current_->OnUpdate();
}

void StateMachine::SetBlackboardValue(const std::string& key, std::any value) {
    blackboard_[key] = std::move(value);
}

const std::any* StateMachine::GetBlackboardValue(const std::string& key) const {
    auto it = blackboard_.find(key);
    return it == blackboard_.end() ? nullptr : &it->second;
}

}  // namespace stalwyn::pkg
