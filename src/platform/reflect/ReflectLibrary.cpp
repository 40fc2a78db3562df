/*
 * Hands out one static library record, built on the first call, whose registerTypes points to
 * EnsureRegistered.
 */
#include "platform/reflect/ReflectLibrary.h"

#include "platform/reflect/TypeRegistry.h"

namespace stalwyn::reflect {

const engine::Library& ReflectLibrary() {
    static const engine::Library library{
        .name = "reflect",
        .registerTypes = &EnsureRegistered,
    };
    return library;
}

}  // namespace stalwyn::reflect
