#include "patching/fsm/IState.h"

#include <cxxabi.h>

#include <cstdlib>

#include "core/log/Log.h"
#include "patching/fsm/FSM.h"

namespace stalwyn {

namespace {
constexpr std::string_view kTag = "Framework.Common.FSM.IState";
}

std::string FullClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    std::string dotted;
    dotted.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

std::string IState::FullName() const { return FullClassName(typeid(*this)); }

void IState::OnEnter(IState* from) {
    if (fsm == nullptr || !fsm->Debug()) return;
    Log::LogInfoFormat(kTag, "OnEnter: fsm = {0}, state = {1}, from = {2}", fsm->FullName(),
                       FullName(), from != nullptr ? from->FullName() : std::string());
}

void IState::OnExit(IState* to) {
    if (fsm == nullptr || !fsm->Debug()) return;
    Log::LogInfoFormat(kTag, "OnExit: fsm = {0}, state = {1}, to = {2}", fsm->FullName(),
                       FullName(), to != nullptr ? to->FullName() : std::string());
}

}  // namespace stalwyn
