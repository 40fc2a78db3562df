#pragma once
// The modules a subsystem's test program runs, as the client context runs them for the client:
// their libraries' and their own ticks run from the first test on, and their shutdowns (in
// reverse need order, then the libraries') end every test, so one process runs all the tests.
// Call once per program, at namespace scope of one of its files:
//   const bool used = test::UseModules({&NetModule()});
#include <initializer_list>

#include "core/module/Module.h"

namespace stalwyn::test {

bool UseModules(std::initializer_list<const Module*> roots);

}  // namespace stalwyn::test
