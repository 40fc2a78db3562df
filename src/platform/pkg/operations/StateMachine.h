#pragma once
// A small machine of nodes, one of them current, with a blackboard of named values the nodes
// share. Nodes are found by their class.
//
// ChangeState always leaves the current node and enters the target, also when the target is the
// current node (a retry enters its node again). A node may change the state from inside its
// OnEnter, or from a message listener it triggers: the nested change completes first, and the
// outer code then runs on with another node current. Nodes that wait for work across frames can
// compare transitionCount() before and after waiting to notice that the machine moved on.
// Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/pkg/operations/StateNode.h"

namespace stalwyn::pkg {

class StateMachine {
public:
    explicit StateMachine(std::any owner) : owner_(std::move(owner)) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    /// Whatever the machine was created for (a PatchOperation*, for example).
    const std::any& Owner() const { return owner_; }

    /// Adds a node and runs its OnCreate. A second node of the same class is refused with
    /// std::logic_error.
    void AddNode(std::unique_ptr<IStateNode> node);
    template <class T, class... Args>
    T& AddNode(Args&&... args) {
        auto node = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *node;
        AddNode(std::move(node));
        return ref;
    }

    /// Enters the node of class `type`; throws std::logic_error when it was not added.
    void Run(std::type_index type);
    template <class T>
    void Run() {
        Run(std::type_index(typeid(T)));
    }
    /// Leaves the current node (if any) and enters the node of class `type`.
    void ChangeState(std::type_index type);
    template <class T>
    void ChangeState() {
        ChangeState(std::type_index(typeid(T)));
    }
    /// Runs the current node's OnUpdate.
    void Update();

    IStateNode* CurrentNode() const { return current_; }
    IStateNode* PreviousNode() const { return previous_; }
    template <class T>
    bool IsCurrent() const {
        return current_ != nullptr && typeid(*current_) == typeid(T);
    }
    /// Counts every change of state (Run included).
    uint64_t transitionCount() const { return transitions_; }

    void SetBlackboardValue(const std::string& key, std::any value);
    /// The value stored under key, or nullptr.
    const std::any* GetBlackboardValue(const std::string& key) const;
    /// The value as T; throws std::out_of_range for a missing key, std::bad_any_cast for another
    /// type.
    template <class T>
    T GetBlackboard(const std::string& key) const {
        const std::any* value = GetBlackboardValue(key);
        if (value == nullptr) throw std::out_of_range("blackboard has no value '" + key + "'");
        return std::any_cast<T>(*value);
    }

private:
    IStateNode* Find(std::type_index type) const;

    std::any owner_;
    std::vector<std::unique_ptr<IStateNode>> nodes_;
    std::unordered_map<std::type_index, IStateNode*> byType_;
    std::unordered_map<std::string, std::any> blackboard_;
    IStateNode* current_ = nullptr;
    IStateNode* previous_ = nullptr;
    uint64_t transitions_ = 0;
};

}  // namespace stalwyn::pkg
