// A kill at every step of the layer swap. Main is installed at 200 from the local server, then
// 300 is published; the state just before the swap (old layer, merged layer, volumes) is kept.
// For each step the swap reports, a forked child runs the swap from that state, holds at the
// step and is killed there (SIGKILL). The next offline run must read 200 or 300 whole, and the
// next online run must end at 300 without downloading a volume it already holds.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "patching/flow/FlowTestSupport.h"
#include "patching/native/LayerSwap.h"

namespace stalwyn::test {
namespace {

const std::map<std::string, std::string> kV200{
    {"base.txt", "base in 200"}, {"a.txt", "a in 200"}, {"big.bin", std::string(300000, '2')}};
const std::map<std::string, std::string> kV300{
    {"base.txt", "base in 300"}, {"a.txt", "a in 300"}, {"big.bin", std::string(300000, '3')}};

class LayerSwapKillTest : public FlowTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        LayerSwap::SetExchangeAllowed(GetParam());
    }
    void TearDown() override {
        LayerSwap::SetStepHook(nullptr);
        LayerSwap::SetExchangeAllowed(true);
        FlowTest::TearDown();
    }

    /// Which version the overlay of main reads whole as: 200, 300, or 0 for a mix or a gap.
    int ReadVersionOffline() {
        LayerSwap::RepairAll(Ext());  // what the patching module does at every start
        struct Branch {
            std::string branch;
            bool dirExist;
        };
        const std::vector<Branch> branches{{"b1", fs::is_directory(Ext("main/b1"))}};
        auto task = NurvoFS::CreateResOverLayFileSystemAsync("main", std::optional<std::string>("res"), &branches);
        task.Wait();
        const auto overlay = task.Result();
        if (!overlay) return 0;
        auto matches = [&](const std::map<std::string, std::string>& files) {
            for (const auto& [name, bytes] : files)
                if (ReadAll(overlay->OpenIStream(name)) != bytes) return false;
            return true;
        };
        const int version = matches(kV200) ? 200 : matches(kV300) ? 300 : 0;
        overlay->Dispose();
        return version;
    }

    int VolumeHitsSince(size_t from) {
        int hits = 0;
        const auto all = server_.Hits();
        for (size_t i = from; i < all.size(); ++i) hits += all[i].path.find(".patch.nurvodata") != std::string::npos;
        return hits;
    }

    void Restore(const fs::path& snapshot) {
        NurvoFS::Release();
        UpdateManager::Release();
        fs::remove_all(Ext("main"));
        fs::copy(snapshot, Ext("main"), fs::copy_options::recursive);
    }
};

TEST_P(LayerSwapKillTest, AKillAtEveryStepLeavesOneWholeVersionAndNothingToDownloadAgain) {
    ShipApp();
    Publish("main", "b1", 100, 200, kV200, nullptr, 128 * 1024);
    {
        UpdateFSM first;
        ASSERT_TRUE(Drive(first));
        ASSERT_FALSE(first.Failed()) << first.Error();
    }
    ASSERT_EQ(ReadMain("a.txt"), "a in 200");
    Publish("main", "b1", 200, 300, kV300, nullptr, 128 * 1024, 100);  // the layer stays on base 100

    // The second update runs once in this process: the state at its swap is kept, and the steps
    // the swap reports are the points to kill at.
    const fs::path snapshot = dataRoot_ / "before-swap";
    std::vector<std::string> steps;
    LayerSwap::SetStepHook([&](std::string_view step) {
        if (step == "journal") {
            fs::copy(Ext("main"), snapshot, fs::copy_options::recursive);
            fs::remove(snapshot / "temp" / std::string(LayerSwap::kJournal));
        }
        steps.emplace_back(step);
    });
    {
        UpdateFSM second;
        ASSERT_TRUE(Drive(second));
        ASSERT_FALSE(second.Failed()) << second.Error();
    }
    LayerSwap::SetStepHook(nullptr);
    ASSERT_EQ(ReadMain("a.txt"), "a in 300");
    ASSERT_TRUE(fs::is_directory(snapshot / "b1") && fs::is_directory(snapshot / "temp" / "out"));
    ASSERT_GE(steps.size(), 6u);
    EXPECT_EQ(steps.back(), "journal-removed");
    RecordProperty("exchange_used", std::find(steps.begin(), steps.end(), "exchanged") != steps.end());

    // "" is a kill just before the swap began: nothing of it is on disk.
    std::vector<std::string> points{""};
    points.insert(points.end(), steps.begin(), steps.end());
    for (const std::string& point : points) {
        SCOPED_TRACE("killed at step '" + point + "'");
        Restore(snapshot);
        if (!point.empty()) {
            int fds[2];
            ASSERT_EQ(::pipe(fds), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(fds[0]);
                const int report = fds[1];
                LayerSwap::SetStepHook([point, report](std::string_view step) {
                    if (step != point) return;
                    const char held = 1;
                    if (::write(report, &held, 1) != 1) ::_exit(2);
                    for (;;) ::pause();  // held here until the kill
                });
                LayerSwap::Swap(Ext("main"), "b1");
                ::_exit(3);  // the step was never reached
            }
            ::close(fds[1]);
            char held = 0;
            const ssize_t got = ::read(fds[0], &held, 1);
            ::close(fds[0]);
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_EQ(got, 1) << "the swap ended without reaching the step";
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }

        const int offline = ReadVersionOffline();
        EXPECT_TRUE(offline == 200 || offline == 300) << "offline the content reads as " << offline;
        // Once the new layer is in place, the next run keeps it.
        if (point == "read-back" || point == "old-removed" || point == "volumes-removed") {
            EXPECT_EQ(offline, 300);
        }

        const size_t hits = server_.Hits().size();
        UpdateFSM online;
        const bool driven = Drive(online, nullptr, std::chrono::seconds(10));
        const auto* state = online.CurrentState();
        ASSERT_TRUE(driven) << "stuck at step " << int(UpdateManager::Step()) << " in "
                            << (state ? typeid(*state).name() : "no state");
        EXPECT_FALSE(online.Failed()) << online.Error();
        EXPECT_EQ(VolumeHitsSince(hits), 0);
        EXPECT_EQ(ReadMain("a.txt"), "a in 300");
        EXPECT_EQ(ReadMain("big.bin"), kV300.at("big.bin"));
        for (const char* left : {"main/temp/previous", "main/temp/out", "main/temp/swap.json", "main/cache/b1"})
            EXPECT_FALSE(fs::exists(Ext(left))) << left;
    }
}

INSTANTIATE_TEST_SUITE_P(Swap, LayerSwapKillTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Exchange" : "TwoRenames"; });

}  // namespace
}  // namespace stalwyn::test
