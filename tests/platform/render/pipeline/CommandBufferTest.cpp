// A recorded operation carries the fields its kind sets and the defaults everywhere else, also
// when its buffer's storage held other operations before.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/render/pipeline/CommandBuffer.h"
#include "platform/render/pipeline/RenderTexture.h"

namespace stalwyn::test {
namespace {

using render::CommandBuffer;
using render::LoadAction;
using render::RenderOp;
using render::RenderOpKind;
using render::RenderTargetId;
using render::StockTexture;
using render::StoreAction;

/// Every field of two operations.
void ExpectSameOp(const RenderOp& a, const RenderOp& b) {
    // The checks are EXPECT, not ASSERT, so one run reports every field that differs. A field
    // added to RenderOp needs its line here too, or a value left over in it would go unnoticed.
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.colorLoad, b.colorLoad);
    EXPECT_EQ(a.depthLoad, b.depthLoad);
    EXPECT_EQ(a.colorStore, b.colorStore);
    EXPECT_EQ(a.depthStore, b.depthStore);
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.flag2, b.flag2);
    EXPECT_EQ(a.stock, b.stock);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.target, b.target);
    EXPECT_EQ(a.source, b.source);
    EXPECT_EQ(a.depth, b.depth);
    EXPECT_EQ(a.pass, b.pass);
    EXPECT_EQ(a.subMesh, b.subMesh);
    EXPECT_EQ(a.layerMask, b.layerMask);
    EXPECT_EQ(a.queueMin, b.queueMin);
    EXPECT_EQ(a.queueMax, b.queueMax);
    EXPECT_EQ(a.depthSlice, b.depthSlice);
    EXPECT_EQ(a.material, b.material);
    EXPECT_EQ(a.object, b.object);
    EXPECT_EQ(a.value, b.value);
    EXPECT_EQ(a.descriptor, b.descriptor);
    EXPECT_EQ(a.texture, b.texture);
}

TEST(CommandBufferTest, EachOperationSetsItsFieldsAndLeavesTheDefaults) {
    // Both addresses are made up and point to no object. They serve as two distinct identities
    // that may be stored and compared, but must not be dereferenced.
    const engine::Object* material = reinterpret_cast<const engine::Object*>(0x1000);
    const engine::Object* renderer = reinterpret_cast<const engine::Object*>(0x2000);
    const RenderTargetId a = RenderTargetId::Named("_CommandBufferTestA");
    const RenderTargetId b = RenderTargetId::Named("_CommandBufferTestB");
    const int name = render::PipelineId("_CommandBufferTestName");
    // This pointer is the only owner from here on. The use count at the end of the test relies on
    // that to show whether the buffer still holds the texture.
    std::shared_ptr<engine::Object> texture = std::make_shared<engine::RenderTexture>(4, 4);
    render::RenderTextureDescriptor descriptor;
    descriptor.width = 64;
    descriptor.height = 32;

    struct Case {
        const char* what;
        std::function<void(CommandBuffer&)> record;
        std::function<void(RenderOp&)> expect;  // the fields set, over a default operation
    };
    // The lambdas capture by reference, so the locals above must outlive this array, and the
    // captures themselves add nothing to the texture's use count.
    const Case cases[] = {
        {"colour target", [&](CommandBuffer& c) { c.SetRenderTarget(a, LoadAction::Clear, StoreAction::DontCare); },
         [&](RenderOp& o) {
             o.kind = RenderOpKind::SetRenderTarget;
             o.target = a;
             o.colorLoad = LoadAction::Clear;
             o.colorStore = StoreAction::DontCare;
         }},
        {"texture array slice", [&](CommandBuffer& c) { c.SetRenderTargetSlice(a, 2); },
         [&](RenderOp& o) {
             o.kind = RenderOpKind::SetRenderTarget;
             o.target = a;
             o.depthSlice = 2;
         }},
        {"clear", [&](CommandBuffer& c) { c.ClearRenderTarget(true, false, Color{0.5f, 0, 0, 1}); },
         [&](RenderOp& o) {
             // The first argument goes to flag. The second is false and leaves flag2 at its
             // default, while the colour travels in value as 0.5, 0, 0, 1.
             o.kind = RenderOpKind::ClearRenderTarget;
             o.flag = true;
             o.value = Vector4(0.5f, 0, 0, 1);
         }},
        {"blit without material keeps pass 0", [&](CommandBuffer& c) { c.Blit(a, b, nullptr, 3); },
         [&](RenderOp& o) {
             // A pass index counts only together with a material: the 3 given here must not reach
             // the operation, so no pass is set on the expectation.
             o.kind = RenderOpKind::Blit;
             o.source = a;
             o.target = b;
         }},
        {"draw renderers by tag text and by id",
         [&](CommandBuffer& c) {
             c.DrawRenderers(5, render::RenderQueueRange::Transparent(), "_CommandBufferTestTag");
             // The size check after recording allows one operation only, so the first draw has to
             // go before the second is recorded. The comparison is then made on the one recorded
             // by id.
             c.Clear();
             c.DrawRenderers(5, render::RenderQueueRange::Transparent(), render::PipelineId("_CommandBufferTestTag"));
         },
         [&](RenderOp& o) {
             o.kind = RenderOpKind::DrawRenderers;
             o.layerMask = 5;
             o.queueMin = 2501;
             o.queueMax = 5000;
             o.name = render::PipelineId("_CommandBufferTestTag");
         }},
        {"draw renderer", [&](CommandBuffer& c) { c.DrawRenderer(renderer, material, 1, 2); },
         [&](RenderOp& o) {
             o.kind = RenderOpKind::DrawRenderer;
             o.object = renderer;
             o.material = material;
             // Sub-mesh comes before pass in the argument list. The values 1 and 2 differ so that
             // swapping them would fail.
             o.subMesh = 1;
             o.pass = 2;
         }},
        {"global float", [&](CommandBuffer& c) { c.SetGlobalFloat(name, 4.0f); },
         [&](RenderOp& o) {
             o.kind = RenderOpKind::SetGlobalFloat;
             o.name = name;
             // A single float uses the x component of value, and the other three must be zero.
             o.value = Vector4(4, 0, 0, 0);
         }},
        {"texture object", [&](CommandBuffer& c) { c.SetGlobalTexture(name, texture, StockTexture::White); },
         [&](RenderOp& o) {
             o.kind = RenderOpKind::SetGlobalTextureObject;
             o.name = name;
             // With a texture present the expectation sets no stock, so that field has to equal
             // its default.
             o.texture = texture;
         }},
        {"missing texture object", [&](CommandBuffer& c) { c.SetGlobalTexture(name, nullptr, StockTexture::Black); },
         [&](RenderOp& o) {
             o.kind = RenderOpKind::SetGlobalTextureObject;
             o.name = name;
             // With a null texture the stock argument is recorded in its place, and the texture
             // field stays empty.
             o.stock = StockTexture::Black;
         }},
        {"temporary target", [&](CommandBuffer& c) { c.GetTemporaryRT(a, descriptor); },
         [&](RenderOp& o) {
             o.kind = RenderOpKind::GetTemporaryRT;
             o.target = a;
             // This buffer was given no pool, and the descriptor is recorded all the same.
             o.descriptor = descriptor;
         }},
        {"viewport", [&](CommandBuffer& c) { c.SetViewport(Vector4(1, 2, 3, 4)); },
         [&](RenderOp& o) {
             o.kind = RenderOpKind::SetViewport;
             o.value = Vector4(1, 2, 3, 4);
         }},
    };

    // One buffer for every case, first filled with operations that set every field: a new
    // operation in reused storage must not keep any of them.
    CommandBuffer cmd("test");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cmd.Clear();
        cmd.SetRenderTarget(b, LoadAction::DontCare, StoreAction::DontCare, a, LoadAction::Clear, StoreAction::DontCare);
        cmd.GetTemporaryRT(b, descriptor);
        cmd.SetGlobalTexture(name, texture, StockTexture::LinearGray);
        // The sub-mesh and pass of 7 appear in none of the cases, so a value carried over from
        // here cannot pass for an expected one.
        cmd.DrawRenderer(renderer, material, 7, 7);
        cmd.Clear();
        c.record(cmd);
        // This is an ASSERT because front() below is undefined on an empty list.
        ASSERT_EQ(cmd.ops().size(), 1u);
        RenderOp expected;
        // These defaults are pinned by value, since comparing against a default operation alone
        // would not notice that a default had changed. As a layer mask, -1 has every bit set; as a
        // slice it is distinct from slice 0.
        EXPECT_EQ(expected.layerMask, -1);
        EXPECT_EQ(expected.depthSlice, -1);
        EXPECT_EQ(expected.descriptor, render::RenderTextureDescriptor{});
        c.expect(expected);
        ExpectSameOp(cmd.ops().front(), expected);
    }
    // Every round put the texture into the storage, so a Clear that only reset the element count
    // would still keep it alive here.
    cmd.Clear();
    EXPECT_EQ(texture.use_count(), 1);  // cleared operations hold no texture
}

}  // namespace
}  // namespace stalwyn::test
