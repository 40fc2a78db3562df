/*
 * Builds the nav library's record on the first call and returns that same object afterwards.
 */
#include "platform/nav/NavLibrary.h"

#include "platform/nav/NavTypes.h"

namespace stalwyn::nav {

const engine::Library& NavLibrary() {
    static const engine::Library library{
        .name = "nav",
        .registerTypes = &RegisterNavTypes,
    };
    return library;
}

}  // namespace stalwyn::nav
