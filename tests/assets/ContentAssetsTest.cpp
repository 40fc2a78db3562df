// Node tree files of a package naming the package's assets on object fields: a GPU-skinned crowd
// takes its material, mesh and baked data from the package; an asset the package lacks or of
// another class fails the template's load naming the place; the asset stays loaded while a
// component holds it and goes once nothing does; the packer refuses what the client would.
#include <gtest/gtest.h>

#include "AssetsTestSupport.h"
#include "character/skinning/GPUSkinningAnimator.h"
#include "client/ContentReaders.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/render/MeshRenderer.h"

namespace stalwyn::test {
namespace {

// Packs a small crowd template with its material, mesh and animation data, then loads it or checks
// that it is turned down. The JSON constants become source files, the packer builds them into the
// package, and ResourceLoader returns a handle whose plan ContentLoader turns into nodes.
// References are resolved during the load, so a bad one shows up as a failed handle before
// anything is instantiated. CheckContent applies matching checks at packing time. The first test
// also follows ownership, where handles, the template and live components each keep an asset
// loaded.
const char* kMaterial = R"({ "shader": "Stalwyn/GpuSkinning", "renderQueue": 2000 })";
// Three vertices and one triangle over them, so the loaded mesh must report a vertex count of 3.
const char* kMesh = R"({ "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2] })";
// End frames are inclusive: walk covers 0 to 29, which is 30 frames, and at 30 frames per second
// lasts 1.0 second, the length asserted below. Wave covers 30 to 39, the remaining 10 of the 40
// frames.
const char* kData = R"({ "type": "GpuSkinningAnimData", "fields": { "totalFrame": 40, "totalBoneNum": 12,
    "clips": [ { "name": "walk", "startFrame": 0, "endFrame": 29, "frameRate": 30 },
               { "name": "wave", "startFrame": 30, "endFrame": 39, "frameRate": 20 } ] } })";

// The animator comes third, after the filter and the renderer it works with, which is why error
// places read nodes[0].components[2]. The locations are pasted into the JSON without escaping, so
// they must not contain quotes or backslashes.
std::string Crowd(const std::string& mat, const std::string& mesh, const std::string& data) {
    return R"({"nodes": [{"name": "Walker", "components": [
        {"type": "MeshFilter"}, {"type": "MeshRenderer"},
        {"type": "GPUSkinningAnimator", "fields": {"mat": {"asset": ")" + mat +
           R"("}, "lowMesh": {"asset": ")" + mesh + R"("}, "textAsset": {"asset": ")" + data +
           R"("}}}]}]})";
}

// Assets are named by location without their file extension, so body.mat is referred to as
// assets/res/extra/body. Of the three templates only Walker is sound: NoMesh points its mesh at a
// location that has no file, and DataAsMesh points it at the animation data. InitOffline calls
// this before it builds the package.
void WriteCrowdSource(const std::filesystem::path& source) {
    WriteFile(source / "assets/res/extra/body.mat", kMaterial);
    WriteFile(source / "assets/res/extra/quad.mesh", kMesh);
    WriteFile(source / "assets/res/extra/crowd.asset", kData);
    WriteFile(source / "assets/res/extra/Walker.json",
              Crowd("assets/res/extra/body", "assets/res/extra/quad", "assets/res/extra/crowd"));
    WriteFile(source / "assets/res/extra/NoMesh.json",
              Crowd("assets/res/extra/body", "assets/res/extra/none", "assets/res/extra/crowd"));
    WriteFile(source / "assets/res/extra/DataAsMesh.json",
              Crowd("assets/res/extra/body", "assets/res/extra/crowd", "assets/res/extra/crowd"));
}

class ContentAssetsTest : public AssetsTest {};

TEST_F(ContentAssetsTest, ACrowdTemplateTakesItsMaterialMeshAndDataFromThePackage) {
    auto package = InitOffline("v1", WriteCrowdSource);
    // The location is in lower case although the source file is Walker.json.
    auto handle = ResourceLoader::LoadAssetSync("assets/res/extra/walker");
    ASSERT_NE(handle, nullptr);
    auto walker = handle->GetAssetObject<pkg::TemplateAsset>();
    ASSERT_NE(walker, nullptr) << handle->LastError();
    auto roots = reflect::ContentLoader::Instantiate(walker->plan());
    auto animator = roots.at(0)->GetComponent<GpuSkinning::GPUSkinningAnimator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->mat, nullptr);
    EXPECT_EQ(animator->mat->shader(), "Stalwyn/GpuSkinning");
    ASSERT_NE(animator->lowMesh, nullptr);
    EXPECT_EQ(animator->lowMesh->vertexCount(), 3);
    ASSERT_NE(animator->textAsset, nullptr);
    ASSERT_NE(animator->textAsset->Find("wave"), nullptr);
    EXPECT_EQ(animator->textAsset->Find("wave")->endFrame, 39);
    // Awake handed them to the renderer and the mesh filter; the animator plays from the data.
    EXPECT_EQ(roots[0]->GetComponent<render::MeshRenderer>()->sharedMaterial(), animator->mat);
    EXPECT_EQ(roots[0]->GetComponent<render::MeshFilter>()->sharedMesh, animator->lowMesh);
    EXPECT_NEAR(animator->GetAnimationLength("walk", 0.0f), 1.0f, 1e-6f);

    // The template and every instance share one load of the data asset.
    auto data = ResourceLoader::LoadAssetSync("assets/res/extra/crowd");
    EXPECT_EQ(data->AssetObject().get(), animator->textAsset.get());
    // This extra handle must go, or it would keep the data loaded and the sweeps below would prove
    // nothing about the instance.
    data->Release();

    // Nothing but the instance holds the data once the template is let go: it stays loaded.
    handle->Release();
    // The template is held twice, by the handle and by this pointer, and both have to be dropped
    // before the instance is the only holder.
    walker.reset();
    auto sweep = package->UnloadUnusedAssetsAsync();
    ASSERT_TRUE(StepUntil([&] { return sweep->isDone(); }));
    EXPECT_TRUE(animator->textAsset->IsAlive());
    // A weak pointer watches the data without keeping it alive. The raw pointer beside it is for
    // asking whether the object still counts as alive.
    std::weak_ptr<GpuSkinning::GpuSkinningAnimData> held = animator->textAsset;
    engine::Object* heldObject = animator->textAsset.get();

    // With the instance gone the next sweep unloads it.
    for (auto& root : roots) engine::Object::DestroyImmediate(root);
    roots.clear();
    // The animator pointer keeps the component and its textAsset field in memory even after the
    // node is destroyed, so it has to be cleared before the sweep.
    animator.reset();
    sweep = package->UnloadUnusedAssetsAsync();
    ASSERT_TRUE(StepUntil([&] { return sweep->isDone(); }));
    // Either outcome counts as unloaded: the memory is gone, or the object remains but is no
    // longer alive. The order is essential, as the raw pointer may be followed only when the weak
    // one has not expired.
    EXPECT_TRUE(held.expired() || !heldObject->IsAlive());
}

TEST_F(ContentAssetsTest, ATemplateNamingAnAssetItCannotHaveFailsItsLoadAtThePlace) {
    InitOffline("v1", WriteCrowdSource);
    struct Case {
        const char* location;
        const char* problem;
    };
    for (const Case& c : {
             Case{"assets/res/extra/nomesh", "package Main has no asset 'assets/res/extra/none'"},
             Case{"assets/res/extra/dataasmesh", "expected Mesh, got GpuSkinningAnimData"},
         }) {
        SCOPED_TRACE(c.location);
        // Cleared for each case so that the count of one below covers this load alone.
        console.clear();
        auto handle = ResourceLoader::LoadAssetSync(c.location);
        // A failed load still returns a handle; the status and the error text carry the failure.
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->Status(), pkg::OperationStatus::Failed);
        const std::string error = handle->LastError();
        // The expected text joins the location, the path down to the offending field and the
        // problem, so a message that names the wrong node or field fails too.
        EXPECT_NE(error.find(std::string(c.location) +
                             ": nodes[0].components[2].fields.lowMesh.asset: " + c.problem),
                  std::string::npos)
            << error;
        // Said once, on the console.
        EXPECT_EQ(std::count_if(console.begin(), console.end(),
                                [&](const std::string& l) { return l.find(c.problem) != std::string::npos; }),
                  1);
    }
}

TEST_F(ContentAssetsTest, ThePackerRefusesATemplateNamingWhatThePackageLacksOrOfAnotherClass) {
    TempDir source;
    WriteAssetsSource(source.path());
    WriteCrowdSource(source.path());
    // With this one removed, NoMesh is the only broken template left and the refusal can have only
    // one cause.
    std::filesystem::remove(source.path() / "assets/res/extra/DataAsMesh.json");
    try {
        (void)pkg::PackageBuilder::Build(source.path(), "v1", &CheckContent);
        ADD_FAILURE() << "packed";
    } catch (const std::runtime_error& e) {
        // The message names the source file in its original case first, then the lower-case
        // package location, then the field.
        EXPECT_NE(std::string(e.what()).find(
                      "assets/res/extra/NoMesh.json: assets/res/extra/nomesh: "
                      "nodes[0].components[2].fields.lowMesh.asset: no asset 'assets/res/extra/none' in the package"),
                  std::string::npos)
            << e.what();
    }
    std::filesystem::remove(source.path() / "assets/res/extra/NoMesh.json");
    // The same source packs once the broken template is gone, which shows that nothing else in it
    // caused the refusal.
    EXPECT_NO_THROW((void)pkg::PackageBuilder::Build(source.path(), "v1", &CheckContent));
    // With a single vertex, 0 is the only valid index. The value 1 stands at position 2 of the
    // list, hence triangles[2] in the expected message.
    WriteFile(source.path() / "assets/res/extra/quad.mesh", R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})");
    try {
        (void)pkg::PackageBuilder::Build(source.path(), "v1", &CheckContent);
        ADD_FAILURE() << "packed a mesh with a bad index";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("assets/res/extra/quad: triangles[2]: expected a vertex index"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace stalwyn::test
