#pragma once
// A compute shader of the headless pipeline: its kernels by name with their thread-group sizes.
// Nothing runs on a device; dispatches are recorded on command buffers. What the device supports
// (compute at all, random writes per format, render targets per format) is a setting tests and
// the host change.
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/render/pipeline/RenderTargetPool.h"

namespace stalwyn::render {

class ComputeShader : public engine::Object {
public:
    explicit ComputeShader(std::string name) : Object(std::move(name)) {}

    struct GroupSize {
        int x = 8, y = 8, z = 1;
    };
    struct Kernel {
        std::string name;
        GroupSize groupSize{};
    };
    std::vector<Kernel> kernels;

    /// The kernel's index; -1 when the shader has none of that name.
    int FindKernel(const std::string& name) const {
        for (size_t i = 0; i < kernels.size(); ++i)
            if (kernels[i].name == name) return static_cast<int>(i);
        return -1;
    }
    /// The thread-group size of a kernel (1 x 1 x 1 for an unknown index).
    GroupSize GetKernelThreadGroupSizes(int kernel) const {
        if (kernel < 0 || static_cast<size_t>(kernel) >= kernels.size()) return {1, 1, 1};
        return kernels[static_cast<size_t>(kernel)].groupSize;
    }
};

/// What the graphics device can do (a stand-in for the device's capability queries).
struct GraphicsDevice {
    static inline bool supportsComputeShaders = true;
    /// Formats a render target cannot use (every other one renders).
    static inline std::vector<GraphicsFormat> unrenderableFormats{};
    /// Formats random writes cannot use.
    static inline std::vector<GraphicsFormat> noRandomWriteFormats{};
    static bool SupportsRenderTarget(GraphicsFormat f) {
        for (auto u : unrenderableFormats)
            if (u == f) return false;
        return true;
    }
    static bool SupportsRandomWrite(GraphicsFormat f) {
        for (auto u : noRandomWriteFormats)
            if (u == f) return false;
        return true;
    }
    static void Reset() {
        supportsComputeShaders = true;
        unrenderableFormats.clear();
        noRandomWriteFormats.clear();
    }
};

}  // namespace stalwyn::render
