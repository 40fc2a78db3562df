#pragma once
// Render-target descriptions and the pool of temporary targets: a target asked for with a
// description reuses a free one of the same description, so a steady frame allocates nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/pipeline/RenderTexture.h"

namespace stalwyn::render {

enum class TextureDimension : uint8_t { Tex2D = 2, Tex2DArray = 5 };
enum class GraphicsFormat : uint8_t {
    Default = 0,
    R8G8B8A8_UNorm = 1,
    ARGB32 = 2,
    B10G11R11 = 3,
    D32S8 = 4,
    RG16 = 5,
    R16_SFloat = 6,
    R32_SFloat = 7,
    R16G16B16A16_SFloat = 8,
    B8G8R8A8_UNorm = 9,
};

struct RenderTextureDescriptor {
    int width = 1;
    int height = 1;
    int depthBufferBits = 0;
    GraphicsFormat format = GraphicsFormat::Default;
    engine::FilterMode filter = engine::FilterMode::Bilinear;
    int msaaSamples = 1;
    TextureDimension dimension = TextureDimension::Tex2D;
    int volumeDepth = 1;  // slices of a texture array
    bool useMipMap = false;
    bool sRGB = true;
    bool enableRandomWrite = false;
    bool operator==(const RenderTextureDescriptor&) const = default;
};

/// A pooled render texture together with the description it was made from.
class PooledTexture : public engine::RenderTexture {
public:
    explicit PooledTexture(const RenderTextureDescriptor& d)
        : RenderTexture(d.width, d.height, d.depthBufferBits), descriptor(d) {
        antiAliasing = d.msaaSamples;
        filterMode = d.filter;
        useMipMap = d.useMipMap;
        Create();
    }
    const RenderTextureDescriptor descriptor;
};

class RenderTargetPool {
public:
    /// A free target of exactly this description, or a new one.
    std::shared_ptr<PooledTexture> Get(const RenderTextureDescriptor& descriptor);
    /// Hands a target back; one the pool did not give out is ignored.
    void Release(const std::shared_ptr<PooledTexture>& texture);
    /// Drops every free target (those in use stay theirs).
    void Clear();

    size_t size() const { return entries_.size(); }
    size_t inUse() const;
    int64_t created() const { return created_; }

private:
    struct Entry {
        std::shared_ptr<PooledTexture> texture;
        bool inUse = false;
    };
    std::vector<Entry> entries_;
    int64_t created_ = 0;
};

}  // namespace stalwyn::render
