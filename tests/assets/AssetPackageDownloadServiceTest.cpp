// On-demand download groups against a content host on 127.0.0.1: group keys, the status cycle,
// failures by a missing, damaged or slow file, the fallback host and the stored records.
#include <gtest/gtest.h>

#include "AssetsTestSupport.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/pkg/manifest/PackagePath.h"

namespace stalwyn::test {
namespace {

using Service = AssetPackageDownloadService;
using Status = Service::DownloadStatus;
using Info = Service::DownloadGroupInfo;

// Make drops empty values, sorts the rest and joins them with underscores behind the type, the
// package and the recursive flag. So {"b", "a"} and {"", "a", "", "b"} both end in a_b and name
// one group. The separators are not escaped, so dots and underscores inside a name stay in the
// key.
TEST(DownloadGroupKey, NormalisesValuesAndKeepsDistinctRequestsApart) {
    struct Case {
        Service::DownloadGroupType type;
        std::string package;
        std::vector<std::string> values;
        bool recursive;
        std::string key;
        // False when the package name is empty or no non-empty value is left. The key is built all
        // the same, with the gap showing, as in "Tags..False.a", so a refused request can still be
        // named.
        bool valid;
    };
    const Case cases[] = {
        {Service::DownloadGroupType::Tags, "Main", {"b", "a"}, false, "Tags.Main.False.a_b", true},
        {Service::DownloadGroupType::Tags,
         "Main",
         {"", "a", "", "b"},
         false,
         "Tags.Main.False.a_b",
         true},
        // Tags are never recursive.
        {Service::DownloadGroupType::Tags, "Main", {"a"}, true, "Tags.Main.False.a", true},
        {Service::DownloadGroupType::Bundles,
         "Main",
         {"x/b", "X/a"},
         true,
         "Bundles.Main.True.X/a_x/b",
         true},
        // Values and names go in as they are: the key is what the stored records are kept under.
        {Service::DownloadGroupType::Bundles,
         "Main",
         {"assets/res/ui/package/main_fui.bytes"},
         false,
         "Bundles.Main.False.assets/res/ui/package/main_fui.bytes",
         true},
        {Service::DownloadGroupType::Tags, "A.B", {"c_d"}, false, "Tags.A.B.False.c_d", true},
        {Service::DownloadGroupType::Tags, "Main", {"", ""}, false, "Tags.Main.False.", false},
        {Service::DownloadGroupType::Tags, "", {"a"}, false, "Tags..False.a", false},
        {Service::DownloadGroupType::Tags, "Main", {}, false, "Tags.Main.False.", false},
    };
    for (const auto& c : cases) {
        const Info info = Info::Make(c.type, c.package, c.values, c.recursive);
        EXPECT_EQ(info.Key, c.key);
        EXPECT_EQ(info.valid, c.valid) << c.key;
    }
}

// Fixture that builds package v1 into a temporary folder and serves it from a local content host,
// so the tests download real files. The host is created in SetUp but started in InitHost, which
// lets a test mark files as held, missing or damaged before the first request.
class DownloadServiceTest : public AssetsTest {
protected:
    // The source folder is local to SetUp, so Build and Write both have to run here. Afterwards
    // the tests use site_ for the served files and built_ for the manifest with its file names and
    // sizes.
    void SetUp() override {
        AssetsTest::SetUp();
        TempDir source;
        WriteAssetsSource(source.path());
        built_ = pkg::PackageBuilder::Build(source.path(), "v1");
        pkg::PackageBuilder::Write(built_, site_.path());
        host_ = std::make_unique<ContentHost>(site_.path());
    }
    // Goes in the reverse order of SetUp, host first. One test below calls TearDown and SetUp by
    // hand for each of its cases, so the pair must stay repeatable within a single test.
    void TearDown() override {
        host_.reset();
        AssetsTest::TearDown();
    }

    /// Package "Main" in host mode, manifest v1 active, nothing cached.
    void InitHost(std::string mainHost = {}) {
        host_->Start();
        // Without an argument the main and the fallback host are the same. A test that passes its
        // own main URL still gets the running host as fallback.
        if (mainHost.empty()) mainHost = host_->Url();
        auto package = manager->InitSetDefaultPackage("Main", 2);
        auto remote = std::make_shared<pkg::RemoteServices>(mainHost, host_->Url());
        auto init = package->InitializeAsync(pkg::InitializeParameters::Host(remote));
        // Each asynchronous step is run to its end before the next one starts: initialise the
        // package, then make v1 the active manifest. A failed ASSERT leaves only InitHost; the
        // calling test is marked as failed but its body goes on.
        ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
        ASSERT_EQ(init->status(), pkg::OperationStatus::Succeed) << init->error();
        auto update = package->UpdatePackageManifestAsync("v1");
        ASSERT_TRUE(StepUntil([&] { return update->isDone(); }));
        ASSERT_EQ(update->status(), pkg::OperationStatus::Succeed) << update->error();
    }
    // Maps a bundle name to the file name used on the host, in the cache folder and in error
    // callbacks. The result of FindBundle is dereferenced directly, so the name must be in the
    // built manifest.
    std::string BundleFile(const std::string& bundle) {
        return built_.manifest.FindBundle(bundle)->file;
    }

    /// What the callbacks of one download saw.
    struct Outcome {
        // Keeps finish, error and ready calls in the order they arrive, so comparing the whole
        // vector checks order and number as well as text. Progress calls are only counted, apart
        // from that order.
        std::vector<std::string> events;
        int progressCalls = 0;
        bool finished = false;
        // The returned callbacks capture this, so an Outcome must stay alive and in place until
        // its download has ended. The tests keep it as a local and step until finished is set.
        Service::ProgressCallback progress() {
            return [this](int32_t, int32_t, int64_t, int64_t, float) { ++progressCalls; };
        }
        // Success with an empty message is recorded as "finish ok " with a trailing space, which
        // the expected values have to keep.
        Service::FinishCallback finish() {
            return [this](bool ok, const std::string& error) {
                finished = true;
                events.push_back(std::string(ok ? "finish ok " : "finish failed ") + error);
            };
        }
        // The message is reduced to " (text)" if there is one, so tests do not depend on its
        // wording. A refusal that concerns no single file has an empty file name and is recorded
        // as "error  (text)" with two spaces.
        Service::ErrorCallback error() {
            return [this](const std::string& file, const std::string& error) {
                events.push_back("error " + file + (error.empty() ? "" : " (text)"));
            };
        }
        Service::ReadyCallback ready() {
            return [this] { events.push_back("ready"); };
        }
    };

    // The PlayerPrefs key of a group's record: the service's prefix followed by the group key.
    // Tests use it to read a record and also to plant one.
    static std::string Flag(const std::string& key) {
        return std::string(Service::kDownloadedPrefix) + key;
    }

    // Declared before host_ and so destroyed after it, as the host is given this folder's path.
    TempDir site_;
    pkg::BuiltPackage built_;
    std::unique_ptr<ContentHost> host_;
};

// No package is set up here, yet the status is InvalidParam and not Failed: the check of the
// parameters comes before the look at the package.
TEST_F(DownloadServiceTest, InvalidRequestsAnswerWithTheInvalidTexts) {
    const std::vector<std::string> empties = {"", ""};
    EXPECT_EQ(manager->downloadService()->GetTagStatus("Main", empties), Status::InvalidParam);
    EXPECT_EQ(manager->downloadService()->GetBundleStatus("", {"assets/res/ui/main"}, false),
              Status::InvalidParam);
    EXPECT_EQ(manager->downloadService()->GetTagDownloadSize("Main", {}), 0);
    EXPECT_EQ(manager->downloadService()->GetBundleDownloadProgress("Main", empties, true), 0.0f);

    struct Case {
        std::function<bool(Outcome&)> call;
        std::string text;
    };
    const Case cases[] = {
        {[&](Outcome& o) {
             return manager->downloadService()->DownloadTags("Main", empties, o.progress(), o.finish(), o.error());
         },
         "DownloadTags failed, invalid params."},
        {[&](Outcome& o) {
             return manager->downloadService()->EnsureTagsDownloaded("", {"a"}, o.ready(), o.progress(), o.finish(),
                                                  o.error());
         },
         "EnsureTagsDownloaded failed, invalid params."},
        {[&](Outcome& o) {
             return manager->downloadService()->DownloadBundles("Main", {}, true, o.progress(), o.finish(), o.error());
         },
         "DownloadBundles failed, invalid params."},
        {[&](Outcome& o) {
             return manager->downloadService()->EnsureBundlesDownloaded("Main", empties, false, o.ready(),
                                                     o.progress(), o.finish(), o.error());
         },
         "EnsureBundlesDownloaded failed, invalid params."},
    };
    for (const auto& c : cases) {
        Outcome o;
        EXPECT_FALSE(c.call(o));
        // A refused start reports through the callbacks as well as the return value: first the
        // error, then the finish. The exact comparison also shows that the Ensure calls do not
        // report ready.
        EXPECT_EQ(o.events, (std::vector<std::string>{"error  (text)", "finish failed " + c.text}));
    }
    // Every callback may be left out.
    EXPECT_FALSE(manager->downloadService()->DownloadTags("Main", empties, nullptr, nullptr, nullptr));
}

TEST_F(DownloadServiceTest, AGroupGoesFromNotDownloadedThroughDownloadingToDownloaded) {
    // Holding the file stops the transfer midway, so the Downloading status can be checked without
    // racing the download.
    host_->Held(BundleFile("scenes"));
    InitHost();
    const std::vector<std::string> tags = {"Remote"};
    const std::string key = "Tags.Main.False.Remote";
    EXPECT_EQ(manager->downloadService()->GetTagStatus("Main", tags), Status::NotDownloaded);
    // The Remote tag covers just the scenes bundle, so its size is the whole amount due. It falls
    // to 0 once the file is there.
    EXPECT_EQ(manager->downloadService()->GetTagDownloadSize("Main", tags),
              built_.manifest.FindBundle("scenes")->size);
    EXPECT_EQ(manager->downloadService()->GetTagDownloadProgress("Main", tags), 0.0f);

    Outcome first;
    EXPECT_TRUE(
        manager->downloadService()->DownloadTags("Main", tags, first.progress(), first.finish(), first.error()));
    // The status changes within the start call itself, before the test steps on and the request
    // reaches the host.
    EXPECT_EQ(manager->downloadService()->GetTagStatus("Main", tags), Status::Downloading);
    // Once the host holds the request, the first download is surely under way when the second
    // start is tried.
    ASSERT_TRUE(StepUntil([&] { return host_->Waiting() == 1; }));

    // A second start of the same group is refused and leaves the first one running.
    Outcome second;
    // The extra empty value is dropped, so this list gives the same key as {"Remote"} and counts
    // as the same group.
    EXPECT_FALSE(manager->downloadService()->DownloadTags("Main", {"Remote", ""}, second.progress(), second.finish(),
                                       second.error()));
    const std::string busy = "AssetPackage download group is downloading. key:" + key;
    EXPECT_EQ(second.events, (std::vector<std::string>{"error  (text)", "finish failed " + busy}));
    EXPECT_EQ(log->Count("Erro AssetPackageDownloadService: " + busy), 1u);
    // Ensure of a running group fails the same way.
    Outcome ensure;
    EXPECT_FALSE(manager->downloadService()->EnsureTagsDownloaded("Main", tags, ensure.ready(), ensure.progress(),
                                               ensure.finish(), ensure.error()));
    EXPECT_EQ(ensure.events.back(), "finish failed " + busy);

    host_->Release();
    ASSERT_TRUE(StepUntil([&] { return first.finished; }));
    EXPECT_EQ(first.events, std::vector<std::string>{"finish ok "});
    EXPECT_EQ(first.progressCalls, 1);
    // The finished group leaves a record of 1 under its key, which is what a later run reads to
    // tell an update from a first download.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Flag(key), 0), 1);
    EXPECT_EQ(manager->downloadService()->GetTagStatus("Main", tags), Status::Downloaded);
    EXPECT_EQ(manager->downloadService()->GetTagDownloadProgress("Main", tags), 1.0f);
    EXPECT_EQ(manager->downloadService()->GetTagDownloadSize("Main", tags), 0);

    // Complete groups: Download finishes at once, Ensure only reports ready.
    Outcome again, ready;
    EXPECT_TRUE(
        manager->downloadService()->DownloadTags("Main", tags, again.progress(), again.finish(), again.error()));
    EXPECT_EQ(again.events, std::vector<std::string>{"finish ok "});
    EXPECT_TRUE(manager->downloadService()->EnsureTagsDownloaded("Main", tags, ready.ready(), ready.progress(),
                                              ready.finish(), ready.error()));
    // There is no finish event here. A caller of Ensure that waits for finish alone would not go
    // on when the group is already complete.
    EXPECT_EQ(ready.events, std::vector<std::string>{"ready"});
}

// A missing and a damaged file must end alike: an error that names the file, a failed finish, and
// the status Failed until a new start is made.
TEST_F(DownloadServiceTest, BadFilesFailTheGroupUntilTheNextAttempt) {
    struct Case {
        const char* bundle;
        bool missing;
    };
    for (const Case& c : {Case{"scenes", true}, Case{"extra", false}}) {
        SCOPED_TRACE(c.bundle);
        // The framework has already run SetUp, so each case first takes that down and builds a new
        // host and package. Otherwise the marked file and the failed status of the first case
        // would carry over into the second.
        TearDown();
        SetUp();
        if (c.missing)
            host_->Missing(BundleFile(c.bundle));
        else
            host_->Damaged(BundleFile(c.bundle));
        InitHost();
        // An asset that lies in the bundle under test: arena in scenes, readme in extra. Requests
        // name asset locations, while the error callback names the bundle's file.
        const std::vector<std::string> locations = {c.missing ? "assets/arts/scenes/arena"
                                                              : "assets/res/extra/readme"};
        Outcome o;
        // The start is accepted although the file is bad; the failure only comes later, through
        // the callbacks.
        EXPECT_TRUE(manager->downloadService()->DownloadBundles("Main", locations, false, o.progress(), o.finish(),
                                             o.error()));
        ASSERT_TRUE(StepUntil([&] { return o.finished; }));
        ASSERT_EQ(o.events.size(), 2u);
        EXPECT_EQ(o.events[0], "error " + BundleFile(c.bundle) + " (text)");
        EXPECT_TRUE(o.events[1].starts_with("finish failed ")) << o.events[1];
        EXPECT_GT(o.events[1].size(), std::string("finish failed ").size());
        // A failed file is never cached.
        EXPECT_FALSE(
            std::filesystem::exists(manager->defaultPackage->cacheFolder() / BundleFile(c.bundle)));
        // Failed, without asking the package again; a new attempt is accepted.
        EXPECT_EQ(manager->downloadService()->GetBundleStatus("Main", locations, false), Status::Failed);
        EXPECT_EQ(manager->downloadService()->GetBundleDownloadProgress("Main", locations, false), 0.0f);
        Outcome retry;
        // The file is still bad, so this attempt shows that Failed does not block a new start and
        // that the status returns to Downloading at once.
        EXPECT_TRUE(manager->downloadService()->DownloadBundles("Main", locations, false, retry.progress(),
                                             retry.finish(), retry.error()));
        EXPECT_EQ(manager->downloadService()->GetBundleStatus("Main", locations, false), Status::Downloading);
        ASSERT_TRUE(StepUntil([&] { return retry.finished; }));
        // Read after the retry has ended, so two attempts in a row have left no downloaded record
        // behind.
        EXPECT_EQ(
            engine::PlayerPrefs::GetInt(
                Flag(Info::Make(Service::DownloadGroupType::Bundles, "Main", locations, false).Key),
                0),
            0);
    }
}

TEST_F(DownloadServiceTest, TheFallbackHostServesWhenTheMainHostIsDown) {
    // A port nothing listens on: take one from a server that is gone again.
    std::string deadHost;
    {
        LocalHttpServer gone;
        gone.Start();
        // The URL is read between Start and Stop, so it names a port this server really had and
        // has closed by the time the package asks for it.
        deadHost = gone.Url("");
        gone.Stop();
    }
    // The manifest update inside InitHost already has to get past the dead main host, before the
    // bundle download is tried.
    InitHost(deadHost);
    Outcome o;
    EXPECT_TRUE(manager->downloadService()->EnsureBundlesDownloaded("Main", {"assets/res/ui/main"}, true, o.ready(),
                                                 o.progress(), o.finish(), o.error()));
    ASSERT_TRUE(StepUntil([&] { return o.finished; }));
    // When Ensure has to download, ready comes first and finish follows at the end. The dead main
    // host adds no error event, so the switch to the fallback stays hidden from the caller.
    EXPECT_EQ(o.events, (std::vector<std::string>{"ready", "finish ok "}));
    // With its dependency: both bundles are cached now.
    EXPECT_TRUE(std::filesystem::exists(manager->defaultPackage->cacheFolder() / BundleFile("ui")));
    // The atlas bundle is not named in the request; it is fetched because recursive is true.
    EXPECT_TRUE(
        std::filesystem::exists(manager->defaultPackage->cacheFolder() / BundleFile("atlas")));
    EXPECT_EQ(manager->downloadService()->GetBundleStatus("Main", {"assets/res/ui/main"}, true),
              Status::Downloaded);
}

TEST_F(DownloadServiceTest, ARecordFromAnEarlierRunTurnsMissingFilesIntoAnUpdate) {
    InitHost();
    // The planted key must equal the one Make builds for the query below: type, package, False,
    // tag. The record alone does not give Downloaded, since the files are looked for too; Remote
    // has no record and stays NotDownloaded.
    engine::PlayerPrefs::SetInt(Flag("Tags.Main.False.BuildIn"), 1);
    EXPECT_EQ(manager->downloadService()->GetTagStatus("Main", {"BuildIn"}), Status::NeedUpdate);
    EXPECT_EQ(manager->downloadService()->GetTagStatus("Main", {"Remote"}), Status::NotDownloaded);
}

TEST_F(DownloadServiceTest, UnknownOrUninitialisedPackagesGiveNoGroup) {
    // With valid parameters but no initialised package, the answer is Failed and one log line
    // names the package and the key.
    EXPECT_EQ(manager->downloadService()->GetTagStatus("Main", {"Remote"}), Status::Failed);
    EXPECT_EQ(log->Count(
                  "Erro AssetPackageDownloadService: Package is not initialized. packageName:Main, "
                  "key:Tags.Main.False.Remote"),
              1u);
    Outcome o;
    EXPECT_FALSE(manager->downloadService()->DownloadTags("Main", {"Remote"}, o.progress(), o.finish(), o.error()));
    EXPECT_EQ(o.events.back(),
              "finish failed Create AssetPackage downloader failed. key:Tags.Main.False.Remote");

    // From here on the package is ready, so what fails next is the creation of the downloader for
    // this location. The exception does not reach the caller: the size query answers 0 and the log
    // keeps the text.
    InitHost();
    // A location the manifest does not know makes the downloader throw.
    EXPECT_EQ(manager->downloadService()->GetBundleDownloadSize("Main", {"assets/res/none"}, false), 0);
    bool logged = false;
    // Matched by prefix, because the exception's own text follows after "error:".
    for (const auto& line : log->lines)
        logged |= line.starts_with(
            "Erro AssetPackageDownloadService: Create AssetPackage downloader exception. "
            "key:Bundles.Main.False."
            "assets/res/none, error:");
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace stalwyn::test
