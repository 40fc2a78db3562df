#pragma once
// The log entry of the animation player: errors go to the engine's log; warnings are silent.
#include <string>

namespace stalwyn::TavroAnim {

class TavroAnimHelper {
public:
    static void Error(const std::string& info);
    static void Warning(const std::string& info);
};

}  // namespace stalwyn::TavroAnim
