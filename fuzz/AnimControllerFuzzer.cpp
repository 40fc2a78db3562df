// Animator controllers from downloaded packages: a bad document is a std::runtime_error naming
// it, never a crash or another error; a controller that reads keeps its transitions on states of
// the controller and its states on its layers.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/anim/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto c = stalwyn::engine::AnimatorController::Parse(text, "fuzz.controller");
        FUZZ_CHECK(c->states.size() <= stalwyn::engine::AnimatorController::kMaxStates);
        for (const auto& state : c->states) {
            FUZZ_CHECK(state.layer >= 0 && state.layer < c->layerCount());
            for (const auto& t : state.transitions) {
                bool found = false;
                for (const auto& other : c->states) found = found || (other.name == t.destination && other.layer == state.layer);
                FUZZ_CHECK(found);
            }
        }
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("fuzz.controller"));
    }
    return 0;
}
