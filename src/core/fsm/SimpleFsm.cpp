#include "core/fsm/SimpleFsm.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace stalwyn {

namespace {

// "stalwyn::startup::InitSdkState" -> "InitSdkState". Only "::" outside template arguments
// separates namespaces.
std::string ClassNameWithoutNamespace(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        const char ch = full[i];
        if (ch == '<') ++depth;
        if (ch == '>') --depth;
        if (depth == 0 && ch == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return full.substr(start);
}

}  // namespace

void SimpleFsm::AddState(std::shared_ptr<SimpleState> state) {
    if (!state) return;
    state->SetFSM(this);
    const SimpleState& added = *state;
    state->SetName(ClassNameWithoutNamespace(typeid(added)));
    _stateLinkedList.push_back(std::move(state));
}

void SimpleFsm::Start() {
    if (isStart) return;
    if (_stateLinkedList.empty()) {
        isStart = false;
        isFinish = true;
        return;
    }
    _currentNode = _stateLinkedList.begin();
    _curruentState = *_currentNode;
    isStart = true;
    isFinish = false;
    _curruentState->Enter();
}

void SimpleFsm::Update() {
    if (!isStart) return;
    if (_curruentState->IsFinish()) {
        _curruentState->Exit();
        ++_currentNode;
        if (_currentNode == _stateLinkedList.end()) {
            _curruentState.reset();
            isStart = false;
            isFinish = true;
            return;
        }
        _curruentState = *_currentNode;
        _curruentState->Enter();
    }
    // Hold the state for the call: its Update may finish or stop the sequence.
    const std::shared_ptr<SimpleState> state = _curruentState;
    if (state) state->Update();
}

void SimpleFsm::Stop() {
    isStart = false;
}

void SimpleFsm::Finish() {
    isStart = false;
    isFinish = true;
}

bool SimpleFsm::FindState(std::string_view name) const {
    for (const auto& state : _stateLinkedList) {
        if (state->Name() == name) return true;
    }
    return false;
}

}  // namespace stalwyn
