#pragma once
// What the environment tests share: reading back the values a command buffer recorded, and
// catching the engine console's lines.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/device/Console.h"
#include "platform/math/MathTypes.h"
#include "platform/render/pipeline/CommandBuffer.h"

namespace stalwyn::test {

/// The last value `name` got in `cmd`; NaN in x when it was never written.
inline Vector4 Written(const render::CommandBuffer& cmd, const std::string& name) {
    const int id = render::PipelineId(name);
    Vector4 v(std::numeric_limits<float>::quiet_NaN());
    for (const auto& op : cmd.ops())
        if ((op.kind == render::RenderOpKind::SetGlobalVector || op.kind == render::RenderOpKind::SetGlobalFloat) &&
            op.name == id)
            v = op.value;
    return v;
}

/// The keyword changes of `cmd` in order, as "+NAME" or "-NAME".
inline std::vector<std::string> Keywords(const render::CommandBuffer& cmd) {
    std::vector<std::string> out;
    for (const auto& op : cmd.ops())
        if (op.kind == render::RenderOpKind::SetKeyword) out.push_back((op.flag ? "+" : "-") + render::PipelineName(op.name));
    return out;
}

inline bool Near(const Vector4& a, const Vector4& b, float eps = 1e-5f) {
    for (int i = 0; i < 4; ++i)
        if (!(std::abs(a[i] - b[i]) <= eps)) return false;
    return true;
}

/// The console lines logged while it lives, with their types.
class ConsoleLines {
public:
    ConsoleLines() {
        engine::Console::SetEchoToStderr(false);
        id_ = engine::Console::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
            lines.push_back({t, m});
        });
    }
    ~ConsoleLines() { engine::Console::Unsubscribe(id_); }
    struct Line {
        engine::LogType type;
        std::string text;
    };
    std::vector<Line> lines;
    int Count(engine::LogType type, const std::string& text) const {
        int n = 0;
        for (const auto& l : lines) n += l.type == type && l.text == text;
        return n;
    }

private:
    engine::Console::SubscriptionId id_ = 0;
};

}  // namespace stalwyn::test
