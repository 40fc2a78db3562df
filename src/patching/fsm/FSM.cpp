/*
 * Runs a state machine whose states are keyed by their C++ type and whose transitions are graphs
 * guarded by parameter conditions. Setting a parameter raises needCheck; the next Update then
 * follows passing graphs until none is left and finally updates the state it has reached. A graph
 * without a destination terminates the machine. States, parameters and graphs have to be added
 * before the first tick that needs them, and CheckFSM can test the wiring beforehand. A separate
 * registry owns at most one machine per type.
 */
#include "patching/fsm/FSM.h"

#include <unordered_set>

#include "core/log/Log.h"

namespace stalwyn {

namespace {
constexpr std::string_view kTag = "Framework.Common.FSM.FSM";
// One tick enters at most this many states.
constexpr int kMaxEntriesPerTick = 100;
}  // namespace

struct FSM::Registry {
    std::unordered_map<std::type_index, std::unique_ptr<FSM>> machines;
};

FSM::~FSM() = default;

// typeid sees the dynamic type, so a derived machine reports its own name; inside a constructor it
// is the class whose constructor is running.
std::string FSM::FullName() const { return FullClassName(typeid(*this)); }

// When the name is unknown, value is left untouched, so a caller can preset a default.
bool FSM::GetParmBool(const std::string& name, bool& value) const {
    const auto found = boolParms.find(name);
    if (found == boolParms.end()) return false;
    value = found->second;
    return true;
}

bool FSM::GetParmInt(const std::string& name, int32_t& value) const {
    const auto found = intParms.find(name);
    if (found == intParms.end()) return false;
    value = found->second;
    return true;
}

bool FSM::GetParmString(const std::string& name, std::string& value) const {
    const auto found = stringParms.find(name);
    if (found == stringParms.end()) return false;
    value = found->second;
    return true;
}

// Changes only parameters that InitParm created. needCheck is raised even if the value stays the
// same. Set from OnEnter, the new value is still used in the same Update; set from OnUpdate, it
// waits for the next tick.
bool FSM::SetParmBool(const std::string& name, bool value) {
    const auto found = boolParms.find(name);
    if (found == boolParms.end()) return false;
    found->second = value;
    needCheck = true;
    return true;
}

bool FSM::SetParmInt(const std::string& name, int32_t value) {
    const auto found = intParms.find(name);
    if (found == intParms.end()) return false;
    found->second = value;
    needCheck = true;
    return true;
}

bool FSM::SetParmString(const std::string& name, const std::string& value) {
    const auto found = stringParms.find(name);
    if (found == stringParms.end()) return false;
    found->second = value;
    needCheck = true;
    return true;
}

// Names must be unique within one type; bool, int and string parameters live in separate maps, so
// the same name may occur once in each.
void FSM::InitParm(const std::string& name, bool value) {
    if (!boolParms.emplace(name, value).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
    needCheck = true;
}

void FSM::InitParm(const std::string& name, int32_t value) {
    if (!intParms.emplace(name, value).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
}

void FSM::InitParm(const std::string& name, const std::string& value) {
    if (!stringParms.emplace(name, value).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
}

// Two instances of the same class cannot both be states, because the dynamic type is the key. If
// several are added as initial, the last one counts.
IState* FSM::RegisterState(std::unique_ptr<IState> state, bool isInital) {
    if (!state) throw std::invalid_argument("AddState: state is null");
    const IState& added = *state;
    const std::type_index type(typeid(added));
    if (states.count(type) != 0)
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    FullClassName(typeid(added)));
    // Taken before the move below empties the owning pointer. The states map owns the object;
    // stateOrder keeps registration order for CheckFSM.
    IState* raw = state.get();
    states.emplace(type, std::move(state));
    stateOrder.push_back(raw);
    if (isInital) initalState = raw;
    return raw;
}

IState* FSM::FindState(std::type_index type) const {
    const auto found = states.find(type);
    return found == states.end() ? nullptr : found->second.get();
}

// A null toInfo asks for a stop graph. A destination that is given but not registered is an error
// and adds nothing.
Graph* FSM::AddGraphBetween(std::type_index from, const std::type_info& fromInfo,
                            const std::type_info* toInfo, const char* operation) {
    const std::string format = std::string(operation) + ": State not found! fsm = {0}, state = {1}";
    IState* source = FindState(from);
    if (source == nullptr) {
        Log::LogErrorFormat(kTag, format, FullName(), FullClassName(fromInfo));
        return nullptr;
    }
    IState* destination = nullptr;
    if (toInfo != nullptr) {
        destination = FindState(*toInfo);
        if (destination == nullptr) {
            Log::LogErrorFormat(kTag, format, FullName(), FullClassName(*toInfo));
            return nullptr;
        }
    }
    // Appending fixes the priority, since GetTransferGraph walks this list from the front.
    auto& list = graphs[source];
    list.push_back(std::make_unique<Graph>(this, source, destination));
    return list.back().get();
}

// Returns the first graph that passes, even if later ones would pass too; null means the machine
// stays where it is.
Graph* FSM::GetTransferGraph() const {
    const auto found = graphs.find(currentState);
    if (found == graphs.end()) return nullptr;
    for (const auto& graph : found->second)
        if (graph->AllConditionsOK()) return graph.get();
    return nullptr;
}

// One tick may cross several states. Each pass leaves the current state, if there is one, and
// enters the next; the tick ends with one OnUpdate.
void FSM::Update() {
    if (terminated) {
        Log::LogErrorFormat(kTag, "Update: FSM terminated! {0}", FullName());
        return;
    }
    if (needCheck) {
        for (int entries = 0;; ++entries) {
            IState* previous = nullptr;
            if (currentState != nullptr) {
                Graph* graph = GetTransferGraph();
                if (graph == nullptr) {
                    needCheck = false;
                    break;
                }
                // OnExit runs while currentState is still the old state and is told the
                // destination, which is null when the machine stops.
                currentState->OnExit(graph->To());
                currentState = graph->To();
                if (currentState == nullptr) {
                    terminated = true;
                    needCheck = false;
                    break;
                }
                previous = graph->From();
            } else {
                if (initalState == nullptr) {
                    // Nothing to enter: a machine built without an initial state stays idle.
                    Log::LogErrorFormat(kTag, "Update: no initial state! {0}", FullName());
                    needCheck = false;
                    break;
                }
                // The first entry happens here rather than at construction, and OnEnter receives a
                // null previous state.
                currentState = initalState;
            }
            // needCheck is still set after a transition, so the graphs of the new state are tried
            // at once. Parameters set earlier can thus carry the machine on before this state has
            // had an OnUpdate.
            currentState->OnEnter(previous);
            if (!needCheck) break;
            // entries counts from 0, so the hundredth entry has entries at 99 and ends the loop.
            // needCheck stays true, and the next tick carries on from the state reached.
            if (entries >= kMaxEntriesPerTick - 1 || terminated) {
                Log::LogErrorFormat(kTag, "Update: Infinite loop! {0}", FullName());
                break;
            }
        }
    }
    // Skipped after termination, when currentState is null.
    if (currentState != nullptr) currentState->OnUpdate();
}

// Gives false at the first problem. A state counts as visited when a graph starts or ends at it;
// no path from the initial state is traced.
bool FSM::CheckFSM() const {
    std::unordered_set<std::type_index> visited;
    for (const IState* state : stateOrder) {
        const auto found = graphs.find(state);
        if (found == graphs.end()) continue;
        for (const auto& graph : found->second) {
            if (!graph->Valid()) return false;
            const IState& from = *graph->From();
            const std::type_index fromType(typeid(from));
            if (states.count(fromType) == 0) {
                Log::LogErrorFormat(kTag, "CheckFSM: State not found! fsm = {0}, state = {1}",
                                    FullName(), FullClassName(typeid(from)));
                return false;
            }
            visited.insert(fromType);
            if (graph->To() != nullptr) {
                const IState& to = *graph->To();
                const std::type_index toType(typeid(to));
                if (states.count(toType) != 0) visited.insert(toType);
            }
        }
    }
    for (const IState* state : stateOrder) {
        if (visited.count(std::type_index(typeid(*state))) == 0) {
            Log::LogErrorFormat(kTag, "CheckFSM: State unreachable! fsm = {0}, state = {1}",
                                FullName(), state->FullName());
            return false;
        }
    }
    return true;
}

// The local static is created at first use, so the registry is ready even when called during
// static initialisation.
FSM::Registry& FSM::registry() {
    static Registry instance;
    return instance;
}

FSM* FSM::RegistryFind(std::type_index type) {
    const auto found = registry().machines.find(type);
    return found == registry().machines.end() ? nullptr : found->second.get();
}

void FSM::RegistryAdd(std::type_index type, std::unique_ptr<FSM> fsm) {
    // A machine already stored under this type is destroyed by the assignment.
    registry().machines[type] = std::move(fsm);
}

// Takes the entry out of the map and hands ownership to the caller, or null if there was none. The
// machine is destroyed only when the caller lets go of it.
std::unique_ptr<FSM> FSM::RegistryRemove(std::type_index type) {
    auto node = registry().machines.extract(type);
    return node.empty() ? nullptr : std::move(node.mapped());
}

void FSM::LogRegistryError(const char* format, const std::type_info& type) {
    Log::LogErrorFormat(kTag, format, FullClassName(type));
}

}  // namespace stalwyn
