#pragma once
// The system clipboard's text. On a device the platform layer keeps it; the headless engine holds
// it for the process, set by the host (or a test) and read by whoever pastes. Any thread.
#include <string>

namespace stalwyn::engine {

class Clipboard {
public:
    static std::string text();
    static void setText(std::string text);
};

}  // namespace stalwyn::engine
