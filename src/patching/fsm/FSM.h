#pragma once
// A small graph state machine. A machine is a subclass whose constructor registers one state
// object per state class, named bool, integer and text parameters, and the transitions (graphs)
// between the states, each with conditions on the parameters. The owner ticks it with Update once
// per frame; states move it on only by setting parameters, and a tick takes the first graph of
// the current state whose conditions all hold.
//
// Typical construction: register the states (the first with isInital true), add the parameters
// with InitParm, then the graphs with their conditions in priority order:
//
//   AddState(std::make_unique<Idle>(this), true);
//   AddState(std::make_unique<Busy>(this), false);
//   InitParm("go", false);
//   AddGraph<Idle, Busy>()->AddCondition("go", Operator::EQ, true);
//   AddStopGraph<Busy>();
//
// A machine, its states and the registry belong to the thread that builds and ticks them.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "patching/fsm/Graph.h"
#include "patching/fsm/IState.h"

namespace stalwyn {

class FSM {
public:
    virtual ~FSM();
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    bool GetParmBool(const std::string& name, bool& value) const;
    bool GetParmInt(const std::string& name, int32_t& value) const;
    bool GetParmString(const std::string& name, std::string& value) const;
    /// When the parameter exists: stores the value (also an unchanged one), schedules a
    /// transition search for the next tick and gives true; otherwise false and nothing changes.
    bool SetParmBool(const std::string& name, bool value);
    bool SetParmInt(const std::string& name, int32_t value);
    bool SetParmString(const std::string& name, const std::string& value);

    /// One tick: transitions while a search is due (at most 100 entries), then the current
    /// state's OnUpdate.
    void Update();
    /// Structure test: every graph well formed and leaving a registered state, every registered
    /// state the source or destination of some graph. Logs the first fault found.
    bool CheckFSM() const;

    bool Terminated() const { return terminated; }
    bool Debug() const { return debug; }
    void SetDebug(bool value) { debug = value; }
    /// The state that runs; null before the first tick and after termination.
    IState* CurrentState() const { return currentState; }
    /// The machine's full class name as its logs print it.
    std::string FullName() const;

    const std::map<std::string, bool>& BoolParms() const { return boolParms; }
    const std::map<std::string, int32_t>& IntParms() const { return intParms; }
    const std::map<std::string, std::string>& StringParms() const { return stringParms; }

    // The registry: at most one machine per machine class.
    template <class T>
    static T* CreateFSM();
    template <class T>
    static T* GetFSM();
    template <class T>
    static void DestroyFSM();

protected:
    FSM() = default;

    /// A bool parameter schedules the first transition search; integer and text ones do not.
    /// A name already present in that table is refused with std::invalid_argument.
    void InitParm(const std::string& name, bool value);
    void InitParm(const std::string& name, int32_t value);
    void InitParm(const std::string& name, const std::string& value);
    void InitParm(const std::string& name, const char* value) { InitParm(name, std::string(value)); }

    /// Registers the state under its own class; a second state of one class is refused with
    /// std::invalid_argument.
    template <class T>
    T* AddState(std::unique_ptr<T> state, bool isInital);
    /// A graph from the state of class TFrom to that of TTo, appended to TFrom's list; null (and
    /// an error line) when either class has no state.
    template <class TFrom, class TTo>
    Graph* AddGraph();
    /// A graph from the state of class T that stops the machine.
    template <class T>
    Graph* AddStopGraph();

    std::map<std::string, bool> boolParms;
    std::map<std::string, int32_t> intParms;
    std::map<std::string, std::string> stringParms;

private:
    friend class Condition;

    IState* RegisterState(std::unique_ptr<IState> state, bool isInital);
    IState* FindState(std::type_index type) const;
    Graph* AddGraphBetween(std::type_index from, const std::type_info& fromInfo,
                           const std::type_info* toInfo, const char* operation);
    Graph* GetTransferGraph() const;

    struct Registry;
    static Registry& registry();
    static FSM* RegistryFind(std::type_index type);
    static void RegistryAdd(std::type_index type, std::unique_ptr<FSM> fsm);
    static std::unique_ptr<FSM> RegistryRemove(std::type_index type);
    static void LogRegistryError(const char* format, const std::type_info& type);

    std::unordered_map<std::type_index, std::unique_ptr<IState>> states;
    std::vector<IState*> stateOrder;  // registration order, for the structure test's messages
    std::unordered_map<const IState*, std::vector<std::unique_ptr<Graph>>> graphs;
    bool needCheck = false;
    IState* currentState = nullptr;
    IState* initalState = nullptr;
    bool terminated = false;
    bool debug = false;
};

template <class T>
T* FSM::AddState(std::unique_ptr<T> state, bool isInital) {
    static_assert(std::is_base_of_v<IState, T>, "AddState needs an IState");
    return static_cast<T*>(RegisterState(std::move(state), isInital));
}

template <class TFrom, class TTo>
Graph* FSM::AddGraph() {
    return AddGraphBetween(typeid(TFrom), typeid(TFrom), &typeid(TTo), "AddGraph");
}

template <class T>
Graph* FSM::AddStopGraph() {
    return AddGraphBetween(typeid(T), typeid(T), nullptr, "AddStopGraph");
}

template <class T>
T* FSM::CreateFSM() {
    static_assert(std::is_base_of_v<FSM, T>, "CreateFSM needs an FSM");
    if (FSM* existing = RegistryFind(typeid(T))) {
        LogRegistryError("CreateFSM: fsm exist! fsm = {0}", typeid(T));
        return static_cast<T*>(existing);
    }
    auto fsm = std::make_unique<T>();
    if (!fsm->CheckFSM()) {
        LogRegistryError("CreateFSM: CheckFSM faild! fsm = {0}", typeid(T));
        return nullptr;
    }
    T* raw = fsm.get();
    RegistryAdd(typeid(T), std::move(fsm));
    return raw;
}

template <class T>
T* FSM::GetFSM() {
    if (FSM* existing = RegistryFind(typeid(T))) return static_cast<T*>(existing);
    LogRegistryError("GetFSM: fsm not exist! fsm = {0}", typeid(T));
    return nullptr;
}

template <class T>
void FSM::DestroyFSM() {
    FSM* existing = RegistryFind(typeid(T));
    if (existing == nullptr) {
        LogRegistryError("DestroyFSM: fsm not exist! fsm = {0}", typeid(T));
        return;
    }
    if (existing->currentState != nullptr)
        LogRegistryError("DestroyFSM: fsm not terminated! fsm = {0}", typeid(T));
    RegistryRemove(typeid(T));
}

}  // namespace stalwyn
