// The linear state sequence for the scripts: a sequence they create and drive, and the states a
// sequence holds (their names and finished flags). States are C++ classes; the scripts run the
// sequences the system builds and ones of their own over such states.
#include "core/fsm/Bindings.h"
#include "core/fsm/SimpleFsm.h"
#include "core/fsm/SimpleState.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn {

namespace {

bool StateIsFinish(SimpleState* state) { return state->IsFinish(); }
std::string StateName(SimpleState* state) { return state->Name(); }
bool FindState(SimpleFsm* fsm, std::string name) { return fsm->FindState(name); }

}  // namespace

void InstallSimpleFsmLua(lua_State* L) {
    lua::LuaSharedClass<SimpleState>(L, "SimpleState")
        .Method<&StateIsFinish>("IsFinish")
        .Method<&StateName>("Name");
    lua::LuaSharedClass<SimpleFsm>(L, "SimpleFsm")
        .Constructor<>()
        .Method<&SimpleFsm::AddState>("AddState")
        .Method<&SimpleFsm::Start>("Start")
        .Method<&SimpleFsm::Update>("Update")
        .Method<&SimpleFsm::Stop>("Stop")
        .Method<&SimpleFsm::Finish>("Finish")
        .Method<&FindState>("FindState")
        .Method<&SimpleFsm::IsFinish>("IsFinish");
}

}  // namespace stalwyn
