// Content a reader refuses: the load fails with the asset, the place in it and the reason, the
// console hears it once however many handles ask, and the packer refuses the same file at pack
// time with the same words.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "PkgTestSupport.h"
#include "platform/device/Console.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/pkg/handles/AssetLoad.h"

namespace stalwyn::pkg {
namespace {

struct BrokenCase {
    const char* file;      // below the source folder
    const char* text;
    const char* location;  // the asset's location
    const char* error;     // the place and reason the load names after the location
};

const BrokenCase kBroken[] = {
    {"assets/res/ui/Unknown.json", R"({"nodes": [{"name": "A", "components": [{"type": "NoSuchComponent"}]}]})",
     "assets/res/ui/unknown", "nodes[0].components[0].type: unknown type 'NoSuchComponent'"},
    {"assets/res/ui/BadField.json",
     R"({"nodes": [{"name": "A", "components": [{"type": "RectTransform", "fields": {"speed": 1}}]}]})",
     "assets/res/ui/badfield", "nodes[0].components[0].fields.speed: RectTransform has no field 'speed'"},
    {"assets/res/ui/Truncated.json", R"({"nodes": [{"name": "A")", "assets/res/ui/truncated", "line 1"},
    {"assets/res/ui/Dict.asset", R"({"type": "NoSuchData", "fields": {}})", "assets/res/ui/dict",
     "type: unknown type 'NoSuchData'"},
    {"assets/res/ui/Warm.shadervariants", R"({"variants": [{"shader": "S", "passes": "x"}]})",
     "assets/res/ui/warm", "variants[0].passes: unknown key 'passes'"},
};

void WriteBrokenSource(const std::filesystem::path& root, const BrokenCase& c) {
    test::WriteFile(root / "pack.json", R"({"package": "Main",
        "bundles": [{"name": "ui", "tags": ["BuildIn"], "include": ["assets/res/ui/"]}]})");
    test::WriteFile(root / c.file, c.text);
}

class ContentErrorTest : public test::PackageTest {
protected:
    void SetUp() override {
        PackageTest::SetUp();
        subscription_ = engine::Console::Subscribe(
            [this](const std::string& condition, const std::string&, engine::LogType type) {
                std::lock_guard lock(mutex_);
                if (type == engine::LogType::Error) errors_.push_back(condition);
            });
    }
    void TearDown() override {
        engine::Console::Unsubscribe(subscription_);
        PackageTest::TearDown();
    }
    std::vector<std::string> Errors() {
        std::lock_guard lock(mutex_);
        return errors_;
    }

    engine::Console::SubscriptionId subscription_ = 0;
    std::mutex mutex_;
    std::vector<std::string> errors_;
};

TEST_F(ContentErrorTest, ALoadThatCannotBeReadSaysWhereAndWhyOnceAndThePackerRefusesIt) {
    for (const auto& c : kBroken) {
        SCOPED_TRACE(c.file);
        const std::string expected = std::string(c.location) + ": " + c.error;
        // Packed without reading, as an older packer would have: the client refuses it.
        test::TempDir source;
        WriteBrokenSource(source.path(), c);
        PackageSystem::Destroy();
        PackageSystem::Initialize();
        PackageBuilder::Write(PackageBuilder::Build(source.path(), "v1"), BuiltinFolder());
        auto package = PackageSystem::CreatePackage("Main");
        auto init = package->InitializeAsync(InitializeParameters::Offline());
        ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
        ASSERT_EQ(init->status(), OperationStatus::Succeed) << init->error();
        errors_.clear();
        auto first = package->LoadAssetAsync(c.location);
        auto second = package->LoadAssetAsync(c.location);
        ASSERT_TRUE(StepUntil([&] { return first->IsDone() && second->IsDone(); }));
        EXPECT_EQ(first->Status(), OperationStatus::Failed);
        EXPECT_NE(first->LastError().find(expected), std::string::npos) << first->LastError();
        const auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(expected), std::string::npos) << errors[0];
        first->Release();
        second->Release();

        // The packer reads with the same readers and stops, naming the source file as well.
        try {
            PackageBuilder::Build(source.path(), "v1", &AssetLoad::Check);
            ADD_FAILURE() << "packed";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.file), std::string::npos) << what;
            EXPECT_NE(what.find(expected), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace stalwyn::pkg
