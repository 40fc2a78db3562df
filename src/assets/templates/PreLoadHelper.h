#pragma once
// Writes a trace of what was preloaded to "PreLoad.txt" in the streaming-assets folder: the
// component starts the file afresh when it wakes, each WriteLine adds a line, and the quit of the
// application closes it with "End". Where that folder is read-only the writes fail quietly.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace stalwyn {

class PreLoadHelper : public engine::Component {
public:
    static void WriteLine(const std::string& line);
    /// Writes the last line; the component calls it when the application quits.
    void OnApplicationQuit();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void Append(const std::string& text);

    uint64_t quittingListener_ = 0;
};

}  // namespace stalwyn
