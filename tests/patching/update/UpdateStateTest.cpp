/*
 * Follows a resource's update from its base version to merged layers, with version files written
 * to disk and a local server answering the requests. DownloadMetaAndCheckAsync walks the branches
 * and fills the chain, SearchPath turns the chain into volume lists, CheckCachedResAsync tells
 * which volumes still have to be downloaded, and the merge turns cached volumes into branch
 * layers. Each step works on what the one before left in the state, so the order of the calls
 * matters. Names that come from a server are checked on the way, since they become folders and
 * files. The last test runs the same path through UpdateManager's task sets.
 */
#include "patching/update/UpdateState.h"

#include <openssl/sha.h>

#include "patching/download/DownloadService.h"
#include "patching/update/ServerNames.h"
#include "patching/update/UpdateManager.h"
#include "patching/update/UpdateTestSupport.h"
#include "platform/nurvofs/NurvofsTestSupport.h"

namespace stalwyn::test {
namespace {

using R = DownloadAndCheckResult;

// Writes each digest byte as two hex digits, high half first: 0xAF gives 10 and 15, hence af, or
// AF with upper set. The upper form serves the check that hashes are compared regardless of case.
std::string Sha256Hex(const std::string& bytes, bool upper = false) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    static const char* lower = "0123456789abcdef";
    static const char* upperDigits = "0123456789ABCDEF";
    const char* digits = upper ? upperDigits : lower;
    std::string out;
    for (unsigned char b : digest) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// In nlohmann's library a braced list made up only of pairs with a string first becomes an object,
// and other lists become arrays. The extra pair of braces at the callers is therefore what makes a
// patch an element of an array.
std::string PatchJson(const nlohmann::ordered_json& patches) { return patches.dump(); }

// ---- base version ----

TEST_F(UpdateTest, BaseVersionTable) {
    // One row: what lies in the app package and in the external folder, then what loading should
    // report and whether the external file is still there afterwards.
    struct Case {
        const char* label;
        std::string app;       // app-package version file, "" for none
        std::string external;  // initial version file, "" for none
        bool found;
        bool internal;
        bool externalKept;
    };
    const std::string good = VersionJson("main", 0, 100, "b1", {"http://a"});
    // A base must start at version 0 and list a version server; the last two rows break one of
    // these rules each, and their files are removed. The app package has precedence, so an
    // external file beside it is removed even though it is valid.
    const Case cases[] = {
        {"nothing", "", "", false, false, false},
        {"app package only", good, "", true, true, false},
        {"app package wins, leftover removed", good, good, true, true, false},
        {"valid initial file", "", good, true, false, true},
        {"fromVersion 1", "", VersionJson("main", 1, 100, "b1", {"http://a"}), false, false, false},
        {"no version server", "", VersionJson("main", 0, 100, "b1", {}), false, false, false},
    };
    for (const Case& c : cases) {
        // Both folders are emptied so that no row sees the files of the one before.
        fs::remove_all(App("res"));
        fs::remove_all(Ext());
        if (!c.app.empty()) Write(App("res/main/version.json"), c.app);
        if (!c.external.empty()) Write(Ext("main/version.json"), c.external);
        auto state = State();
        EXPECT_EQ(state->LoadInitalVersion(), c.found) << c.label;
        EXPECT_EQ(state->HasInitalLocalFile(), c.found) << c.label;
        EXPECT_EQ(state->HasInternalVersion(), c.internal) << c.label;
        EXPECT_EQ(fs::exists(Ext("main/version.json")), c.externalKept) << c.label;
        if (!c.found) { EXPECT_EQ(Await(state->DownloadMetaAndCheckAsync()), R::NoBaseVersion) << c.label; }
        // Loading a base is not enough for these values; they need a completed walk.
        EXPECT_EQ(state->GetCurrentLocalVersionString(), "null") << c.label;
        EXPECT_FALSE(state->HasNewVersion()) << c.label;
        EXPECT_EQ(state->GetServerVersionMeta(), nullptr) << c.label;
    }
}

TEST_F(UpdateTest, InMemoryBaseIsWrittenAsTheInitialVersionFile) {
    auto state = State("dlc");
    EXPECT_FALSE(state->WriteInitalVersion());
    EXPECT_TRUE(Logged("dlc SetInitalVersion initalVersion is null"));
    state->SetInitalVersion("b1", {"http://a", "http://b"});
    EXPECT_FALSE(state->HasInitalLocalFile());
    ASSERT_TRUE(state->WriteInitalVersion());
    EXPECT_TRUE(state->HasInitalLocalFile());
    // A second object has only the disk to read from, so it proves that branch and servers were
    // stored.
    auto reread = State("dlc");
    ASSERT_TRUE(reread->LoadInitalVersion());
    EXPECT_EQ(reread->InitalVersion()->Branch(), "b1");
    EXPECT_EQ(reread->InitalVersion()->VersionServers(), (std::vector<std::string>{"http://a", "http://b"}));
}

// ---- chain walk ----

TEST_F(UpdateTest, ChainWalkFailsOverServersAndFollowsRelocation) {
    // The first server refuses connections, which forces the walk to try the second one.
    const std::string refused = LocalHttpServer::RefusedUrl("");
    Write(App("res/main/version.json"), VersionJson("main", 0, 100, "b1", {refused, Server()}));
    // b1's server version lists other version servers: the patch file comes from those.
    const std::string alt = server_.Url("/redirect");
    server_.Put("b1/main/version.json",
                VersionJson("main", 0, 300, "b1", {alt}, {"http://dl"}, "b2"));
    server_.Put("b1/main/patch.json", R"([{"from":100,"to":300,"volumes":[]}])");
    server_.Put("b2/main/version.json", VersionJson("main", 0, 500, "b2", {Server()}, {"http://dl"}));
    server_.Put("b2/main/patch.json", R"([{"from":300,"to":500,"volumes":[]}])");

    auto state = State();
    ASSERT_EQ(Await(state->DownloadMetaAndCheckAsync()), R::Success);
    const auto& chain = state->BranchInfoList();
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0].Branch(), "b1");
    EXPECT_EQ(chain[0].LocalVersion(), 100u);
    EXPECT_EQ(chain[0].ServerVersion()->Version(), 300u);
    EXPECT_EQ(chain[1].Branch(), "b2");
    EXPECT_EQ(chain[1].LocalVersion(), 300u);  // the first link's server version
    EXPECT_TRUE(state->HasNewVersion());
    EXPECT_EQ(state->GetServerVersionMeta()->Version(), 500u);
    // The string stands for the base, 100, as 0.0.1; the 300 given for b2 is only where its
    // patches will start.
    EXPECT_EQ(state->GetCurrentLocalVersionString(), "0.0.1");

    // Every request of the run carries one time stamp; the patch file came through b1's list.
    std::set<std::string> paths;
    for (const auto& hit : server_.Hits()) paths.insert(hit.path);
    EXPECT_TRUE(paths.count("/redirect/b1/main/patch.json"));
    EXPECT_TRUE(Logged("main Download " + refused + "/b1/main/version.json?time="));
}

// A layer is kept when the version it starts from is no later than the branch's starting version
// and its own version is later than that. The starting version is the base for the first branch
// and the previous branch's server version for the next.
TEST_F(UpdateTest, ChainWalkKeepsAValidBranchLayerAndRemovesAnInvalidOne) {
    Write(App("res/main/version.json"), VersionJson("main", 0, 100, "b1", {Server()}));
    server_.Put("b1/main/version.json", VersionJson("main", 0, 300, "b1", {Server()}, {"http://dl"}, "b2"));
    server_.Put("b1/main/patch.json", "[]");
    server_.Put("b2/main/version.json", VersionJson("main", 0, 500, "b2", {Server()}, {"http://dl"}));
    server_.Put("b2/main/patch.json", "[]");
    Write(Ext("main/b1/version.json"), VersionJson("main", 100, 200, "b1", {}));  // 100 <= 100 < 200
    // The layer needs 350 but the branch starts at 300, so the gap cannot be bridged: the folder
    // goes and the local version falls back to 300.
    Write(Ext("main/b2/version.json"), VersionJson("main", 350, 400, "b2", {}));  // 350 > 300
    auto state = State();
    ASSERT_EQ(Await(state->DownloadMetaAndCheckAsync()), R::Success);
    EXPECT_TRUE(state->BranchInfoList()[0].DirExist());
    EXPECT_EQ(state->BranchInfoList()[0].LocalVersion(), 200u);
    EXPECT_FALSE(state->BranchInfoList()[1].DirExist());
    EXPECT_EQ(state->BranchInfoList()[1].LocalVersion(), 300u);
    EXPECT_TRUE(fs::exists(Ext("main/b1")));
    EXPECT_FALSE(fs::exists(Ext("main/b2")));
}

TEST_F(UpdateTest, ChainWalkFailures) {
    struct Case {
        const char* label;
        std::string b1Version;  // served b1 version file; "" for none
        std::string b1Patch;
        R expected;
    };
    const Case cases[] = {
        {"no version file", "", "[]", R::DownloadFailed},
        {"no patch file", VersionJson("main", 0, 300, "b1", {"SERVER"}, {"http://dl"}), "", R::DownloadFailed},
        {"broken version file", "{not json", "[]", R::DownloadFailed},
        {"relocation back to b1",
         VersionJson("main", 0, 300, "b1", {"SERVER"}, {"http://dl"}, "b2"), "[]", R::DownloadFailed},
    };
    // Closes the circle b1, b2, b1 for the last row; the other rows already fail at b1.
    server_.Put("b2/main/version.json", VersionJson("main", 0, 400, "b2", {Server()}, {"http://dl"}, "b1"));
    server_.Put("b2/main/patch.json", "[]");
    Write(App("res/main/version.json"), VersionJson("main", 0, 100, "b1", {Server()}));
    for (const Case& c : cases) {
        std::string version = c.b1Version;
        if (const auto at = version.find("SERVER"); at != std::string::npos) version.replace(at, 6, Server());
        server_.Put("b1/main/version.json", version);
        server_.Put("b1/main/patch.json", c.b1Patch);
        auto state = State();
        EXPECT_EQ(Await(state->DownloadMetaAndCheckAsync()), c.expected) << c.label;
        // A failed walk leaves no partial chain, even when, as in the last row, b1 itself could be
        // read.
        EXPECT_TRUE(state->BranchInfoList().empty()) << c.label;
    }
    EXPECT_TRUE(Logged("main relocation returns to branch b1"));
}

// ---- hostile names ----

TEST(ServerNames, RefusesNamesThatLeaveTheFolder) {
    for (const char* good : {"b1", "release-2", "x.patch.nurvodata", "a.b"})
        EXPECT_TRUE(IsSafeServerName(good)) << good;
    // The length is given because a string made from the bare literal would end at the zero byte
    // and become the acceptable name a.
    const std::string withNul("a\0b", 3);
    // Besides path separators and double dots, cache and temp are refused, since a resource keeps
    // folders of its own under these names.
    for (const std::string& bad : {std::string(""), std::string(".."), std::string("../x"),
                                   std::string("a/b"), std::string("/abs"), std::string("a\\b"),
                                   std::string("x..y"), withNul, std::string("cache"),
                                   std::string("temp")})
        EXPECT_FALSE(IsSafeServerName(bad)) << bad;
}

TEST_F(UpdateTest, HostileServerNamesFailTheResourceAndTouchNothingOutside) {
    // Something outside the resource folder that a bad name would reach.
    Write(Ext("victim/keep.txt"), "keep");
    // A branch called cache would have main/cache as its folder, which holds this file.
    Write(Ext("main/cache/other/keep.txt"), "keep");
    Write(App("res/main/version.json"), VersionJson("main", 0, 100, "b1", {Server()}));
    struct Case {
        const char* label;
        std::string relocate;
        std::string serverBranch;
        std::string volume;
        R expected;
        bool searchFails;
    };
    // Each row has a single bad name. Bad branch names stop the walk; a volume name is refused
    // only in SearchPath, so there the walk succeeds and the search fails.
    const Case cases[] = {
        {"relocate climbs out", "../victim", "b1", "v1", R::DownloadFailed, false},
        {"relocate with a slash", "x/../../victim", "b1", "v1", R::DownloadFailed, false},
        {"relocate with a backslash", "..\\victim", "b1", "v1", R::DownloadFailed, false},
        {"relocate to the cache folder", "cache", "b1", "v1", R::DownloadFailed, false},
        {"server branch climbs out", "", "../victim", "v1", R::DownloadFailed, false},
        {"server branch empty", "", "", "v1", R::DownloadFailed, false},
        {"volume climbs out", "", "b1", "../../victim/keep.txt", R::Success, true},
        {"volume with a slash", "", "b1", "sub/v1", R::Success, true},
        {"volume empty", "", "b1", "", R::Success, true},
    };
    for (const Case& c : cases) {
        nlohmann::ordered_json version = nlohmann::ordered_json::parse(
            VersionJson("main", 0, 300, "b1", {Server()}, {"http://dl"}, c.relocate));
        version["branch"] = c.serverBranch;
        server_.Put("b1/main/version.json", version.dump());
        server_.Put("b1/main/patch.json",
                    PatchJson({{{"from", 100}, {"to", 300},
                                {"volumes", {{{"name", c.volume}, {"size", 4}, {"sha256", "00"}}}}}}));
        auto state = State();
        const R result = Await(state->DownloadMetaAndCheckAsync());
        EXPECT_EQ(result, c.expected) << c.label;
        if (result == R::Success) {
            EXPECT_EQ(state->SearchPath(), !c.searchFails) << c.label;
            // A refused volume must not leave a half-built list behind for a later download.
            EXPECT_TRUE(state->AllPatchInfoList().empty()) << c.label;
        }
        EXPECT_EQ(Slurp(Ext("victim/keep.txt")), "keep") << c.label;
        EXPECT_EQ(Slurp(Ext("main/cache/other/keep.txt")), "keep") << c.label;
    }
    // A branch folder that is a link leading out of the resource is neither read nor removed.
    fs::create_directory_symlink(Ext("victim"), Ext("main/b1"));
    server_.Put("b1/main/version.json", VersionJson("main", 0, 300, "b1", {Server()}, {"http://dl"}));
    // Followed like an ordinary folder, the link would make victim b1's layer, and the walk
    // removes layers it finds invalid; it stops with CheckFailed instead.
    EXPECT_EQ(Await(State()->DownloadMetaAndCheckAsync()), R::CheckFailed);
    EXPECT_EQ(Slurp(Ext("victim/keep.txt")), "keep");
    fs::remove(Ext("main/b1"));

    // An initial version file naming a bad branch is no base at all.
    fs::remove_all(App("res"));
    Write(Ext("dlc/version.json"), VersionJson("dlc", 0, 100, "../victim", {Server()}));
    EXPECT_EQ(Await(State("dlc")->DownloadMetaAndCheckAsync()), R::NoBaseVersion);
    EXPECT_EQ(Slurp(Ext("victim/keep.txt")), "keep");
}

// ---- search, cache, check ----

TEST_F(UpdateTest, SearchPathBuildsVolumeListsAndRefusesVolumesWithoutADownloadServer) {
    Write(App("res/main/version.json"), VersionJson("main", 0, 100, "b1", {Server()}));
    server_.Put("b1/main/version.json", VersionJson("main", 0, 300, "b1", {Server()}, {"http://d1", "http://d2"}));
    server_.Put("b1/main/patch.json",
                PatchJson({{{"from", 100}, {"to", 300},
                            {"volumes", {{{"name", "a.patch.nurvodata"}, {"size", 4}, {"sha256", "x"}},
                                         {{"name", "b.bin"}, {"size", 5}, {"sha256", "y"}}}}}}));
    auto state = State();
    ASSERT_EQ(Await(state->DownloadMetaAndCheckAsync()), R::Success);
    ASSERT_TRUE(state->SearchPath());
    ASSERT_EQ(state->AllPatchInfoList().size(), 1u);
    const auto& [branch, volumes] = state->AllPatchInfoList()[0];
    EXPECT_EQ(branch, "b1");
    ASSERT_EQ(volumes.size(), 2u);
    // One entry for each download server, in the order of the version file, made of server, branch
    // and resource; the file name is kept apart in filename.
    EXPECT_EQ(volumes[0]->urls, (std::vector<std::string>{"http://d1/b1/main", "http://d2/b1/main"}));
    EXPECT_EQ(volumes[0]->fullpath, Ext("main/cache/b1"));
    EXPECT_EQ(volumes[1]->filename, "b.bin");

    server_.Put("b1/main/version.json", VersionJson("main", 0, 300, "b1", {Server()}, {}));
    // The walk does not need a download server, so it still succeeds; SearchPath is the step that
    // refuses.
    ASSERT_EQ(Await(state->DownloadMetaAndCheckAsync()), R::Success);
    EXPECT_FALSE(state->SearchPath());
    EXPECT_TRUE(Logged("main branch b1 lists no download server"));
    EXPECT_EQ(state->SearchPathProblem(), "main branch b1 lists no download server");

    // Each way the search fails names itself: no chain of patches, or a volume name refused.
    server_.Put("b1/main/version.json", VersionJson("main", 0, 300, "b1", {Server()}, {"http://d1"}));
    // The first patch list starts at 200 while the local version is 100, so no sequence of patches
    // reaches 300; the second has a path but a volume name that climbs out of the folder.
    const std::pair<nlohmann::ordered_json, std::string> failures[] = {
        {nlohmann::ordered_json::array({{{"from", 200}, {"to", 300}, {"volumes", nlohmann::ordered_json::array()}}}),
         "main branch b1: no patch path from " + LayerVersion::GetVersionString(100) + " to " +
             LayerVersion::GetVersionString(300)},
        {nlohmann::ordered_json::array(
             {{{"from", 100}, {"to", 300}, {"volumes", {{{"name", "../x"}, {"size", 4}, {"sha256", "x"}}}}}}),
         "main refuses the volume name ../x"},
    };
    for (const auto& [patches, problem] : failures) {
        server_.Put("b1/main/patch.json", PatchJson(patches));
        ASSERT_EQ(Await(state->DownloadMetaAndCheckAsync()), R::Success);
        EXPECT_FALSE(state->SearchPath());
        EXPECT_EQ(state->SearchPathProblem(), problem);
    }
}

TEST_F(UpdateTest, CachedVolumeCheckTable) {
    const std::string good = Pattern(20, 1);
    // One row: what is on disk for the volume, whether the check should list it for download, and
    // whether a regular file should remain.
    struct Vol {
        const char* name;
        std::string onDisk;  // "" none, "<dir>" a folder
        std::string sha;
        bool listed;
        bool kept;
    };
    // All volumes are declared as 20 bytes. A file of 10 bytes is listed but kept, so that the
    // download can resume; one of full size with the wrong hash is removed, since resuming could
    // not mend it. An absent volume and a folder in its place are listed too. The last row shows
    // that the case of the hash does not matter.
    const Vol vols[] = {
        {"absent", "", Sha256Hex(good), true, false},
        {"folder", "<dir>", Sha256Hex(good), true, false},
        {"short", good.substr(0, 10), Sha256Hex(good), true, true},
        {"damaged", Pattern(20, 2), Sha256Hex(good), true, false},
        {"good", good, Sha256Hex(good), false, true},
        {"upper", good, Sha256Hex(good, true), false, true},
    };
    nlohmann::ordered_json volumes = nlohmann::ordered_json::array();
    for (const Vol& v : vols) volumes.push_back({{"name", v.name}, {"size", 20}, {"sha256", v.sha}});
    Write(App("res/main/version.json"), VersionJson("main", 0, 100, "b1", {Server()}));
    server_.Put("b1/main/version.json", VersionJson("main", 0, 300, "b1", {Server()}, {"http://d"}));
    server_.Put("b1/main/patch.json", PatchJson({{{"from", 100}, {"to", 300}, {"volumes", volumes}}}));
    auto state = State();
    ASSERT_EQ(Await(state->DownloadMetaAndCheckAsync()), R::Success);
    ASSERT_TRUE(state->SearchPath());
    ASSERT_TRUE(state->CreateExternalCacheDirs());
    for (const Vol& v : vols) {
        const std::string path = Ext("main/cache/b1/") + v.name;
        if (v.onDisk == "<dir>") fs::create_directories(path + "/inner");
        else if (!v.onDisk.empty()) Write(path, v.onDisk);
    }
    const auto listed = Await(state->CheckCachedResAsync());
    std::set<std::string> names;
    for (const auto& info : *listed) names.insert(info.filename());
    for (const Vol& v : vols) {
        EXPECT_EQ(names.count(v.name) == 1, v.listed) << v.name;
        EXPECT_EQ(fs::is_regular_file(Ext("main/cache/b1/") + v.name), v.kept) << v.name;
    }
    EXPECT_TRUE(Logged("exist size equal,but sha256 not equal"));
    EXPECT_EQ(state->GetDownloadPatchList().size(), 4u);
    // A volume that passed is not read again: replacing its bytes goes unnoticed.
    Write(Ext("main/cache/b1/good"), Pattern(20, 3));
    const auto again = Await(state->CheckCachedResAsync());
    for (const auto& info : *again) EXPECT_NE(info.filename(), "good");
}

TEST(MergeDescription, IsCompactJsonInOrder) {
    // The text is compared exactly, so the key order and the lack of spaces are fixed here; the
    // second case covers quotes in a path and an empty list, which must stay an array.
    EXPECT_EQ(UpdateState::MergeDescription("E/main/b1", {"E/main/cache/b1/001.patch.nurvodata"}),
              R"({"branchDir":"E/main/b1","patches":["E/main/cache/b1/001.patch.nurvodata"]})");
    EXPECT_EQ(UpdateState::MergeDescription("E/\"q\"", {}), R"({"branchDir":"E/\"q\"","patches":[]})");
}

// ---- merge ----

class MergeTest : public UpdateTest {
protected:
    // main: base 100 on b1; b1 goes to 300 with one patch volume, then relocates to b2 (to 500).
    void Prepare() {
        Write(App("res/main/version.json"), VersionJson("main", 0, 100, "b1", {Server()}));
        Volume("b1", 100, 300, {{"a.txt", "b1 a"}}, "b2");
        Volume("b2", 300, 500, {{"a.txt", "b2 a"}, {"b.txt", "b2 b"}}, "");
    }
    // Packs the files into one volume and publishes it with matching version and patch files. Size
    // and hash are taken from the bytes just written, so the cached copy passes the check.
    void Volume(const std::string& branch, uint32_t from, uint32_t to,
                std::map<std::string, std::string> files, const std::string& relocate) {
        // The version file travels inside the volume with its range, 100 to 300 for b1, so the
        // merged layer carries its own version.
        files["version.json"] = VersionJson("main", from, to, branch, {});
        const fs::path volume = Ext("main/cache/" + branch + "/001.patch.nurvodata");
        MakePatch(volume, files);
        const std::string bytes = Slurp(volume);
        server_.Put(branch + "/main/001.patch.nurvodata", bytes);
        server_.Put(branch + "/main/version.json",
                    VersionJson("main", 0, to, branch, {Server()}, {Server()}, relocate));
        server_.Put(branch + "/main/patch.json",
                    PatchJson({{{"from", from}, {"to", to},
                                {"volumes", {{{"name", "001.patch.nurvodata"},
                                              {"size", bytes.size()},
                                              {"sha256", Sha256Hex(bytes)}}}}}}));
    }
    // Takes a fresh state up to the point where merging can begin. Prepare has to run first, and
    // the empty result of the last step shows that both cached volumes passed the check.
    std::shared_ptr<UpdateState> Checked() {
        auto state = State();
        EXPECT_EQ(Await(state->DownloadMetaAndCheckAsync()), R::Success);
        EXPECT_TRUE(state->SearchPath());
        EXPECT_TRUE(state->CreateExternalCacheDirs());
        EXPECT_TRUE(Await(state->CheckCachedResAsync())->empty());
        return state;
    }
};

TEST_F(MergeTest, MergesEveryOutdatedBranchAndSwapsTheLayersIn) {
    Prepare();
    // The layer puts b1 at 150, yet its only patch runs from 100 to 300, and the search in Checked
    // must still find that path.
    Write(Ext("main/b1/version.json"), VersionJson("main", 100, 150, "b1", {}));  // an older layer
    server_.Put("b1/main/version.json",
                VersionJson("main", 0, 300, "b1", {Server()}, {"http://dl"}, "b2"));
    auto state = Checked();
    ASSERT_TRUE(Await(state->CreateMergerAsync()));
    ASSERT_TRUE(Await(state->MergeAsync()));
    // GetMergeProgress adds to the values it is given, so the unequal starts of 5 and 7 are taken
    // off before comparing.
    int64_t complete = 5;
    int64_t total = 7;
    state->GetMergeProgress(complete, total);
    EXPECT_EQ(complete - 5, total - 7);  // disposed mergers read as complete
    const auto& chain = state->BranchInfoList();
    EXPECT_EQ(chain[0].LocalVersion(), 300u);
    EXPECT_EQ(chain[1].LocalVersion(), 500u);
    EXPECT_TRUE(chain[1].DirExist());
    EXPECT_FALSE(state->HasNewVersion());
    EXPECT_TRUE(fs::is_regular_file(Ext("main/b2/version.json")));
    EXPECT_FALSE(fs::exists(Ext("main/cache/b1")));
    EXPECT_FALSE(fs::exists(Ext("main/cache/b2")));
    EXPECT_FALSE(fs::exists(Ext("main/temp/previous")));
}

TEST_F(MergeTest, AFailedMergeKeepsTheOldLayerAndTheVolumes) {
    Prepare();
    auto state = Checked();
    // The merger is created while both volumes are intact, so the failure falls in the merge
    // itself.
    ASSERT_TRUE(Await(state->CreateMergerAsync()));
    // b2's layer is there from before, and its volume goes bad before the merge.
    Write(Ext("main/b2/old.txt"), "old layer");
    Write(Ext("main/cache/b2/001.patch.nurvodata"), "not a volume any more");
    // The overall result is false although b1 went through: a finished branch is not rolled back
    // when a later one fails.
    EXPECT_FALSE(Await(state->MergeAsync()));
    // b1 was merged; b2 keeps its old layer and its volume folder.
    EXPECT_EQ(state->BranchInfoList()[0].LocalVersion(), 300u);
    EXPECT_TRUE(fs::is_regular_file(Ext("main/b1/version.json")));
    EXPECT_EQ(Slurp(Ext("main/b2/old.txt")), "old layer");
    EXPECT_TRUE(fs::exists(Ext("main/cache/b2/001.patch.nurvodata")));
    EXPECT_EQ(state->BranchInfoList()[1].LocalVersion(), 300u);
}

TEST_F(MergeTest, DownloadsVerifiesAndMergesThroughTheTaskSets) {
    Prepare();
    fs::remove_all(Ext("main/cache"));  // the volumes now come from the server only
    // The state is created through UpdateManager because the task functions below find the
    // resource by its name, main.
    auto state = UpdateManager::CreateMainUpdateState();
    ASSERT_EQ(Await(state->DownloadMetaAndCheckAsync()), R::Success);
    ASSERT_TRUE(state->SearchPath());
    const auto missing = Await(state->CheckCachedResAsync());
    ASSERT_EQ(missing->size(), 2u);

    PendingBatch registered = UpdateManager::NewDownloadPatchesTasksAsync("main", *missing);
    ASSERT_TRUE(registered.WaitFor(30s));
    PendingBatch downloaded = UpdateManager::DownloadPatchesAsync("main");
    ASSERT_TRUE(downloaded.WaitFor(30s));
    for (const auto& task : *downloaded.Result())
        EXPECT_EQ(task.status, DownloadFileTaskStatus::Success) << task.fullPath;
    UpdateManager::CalcRetryNums("main");
    int64_t complete = 0;
    int64_t total = 0;
    UpdateManager::GetAllDownloadProgress(complete, total);
    EXPECT_EQ(complete, total);
    // Rules out the empty case, in which zero would equal zero.
    EXPECT_GT(total, 0);

    EXPECT_TRUE(Await(state->CheckCachedResAsync())->empty());
    PendingBatch cleared = UpdateManager::ClearDownloadPatchesTasksAsync("main");
    ASSERT_TRUE(cleared.WaitFor(30s));

    const MergeTasks creating = UpdateManager::CreateMergerAndAddPatch();
    ASSERT_EQ(creating.size(), 1u);
    EXPECT_TRUE(Await(creating[0].second));
    // Creating and merging are separate rounds; the tasks of the first are awaited before the
    // second starts.
    const MergeTasks merging = UpdateManager::Merge();
    ASSERT_EQ(merging.size(), 1u);
    EXPECT_TRUE(Await(merging[0].second));
    UpdateManager::GetAllMergeProgress(complete, total);
    EXPECT_EQ(complete, total);
    EXPECT_FALSE(state->HasNewVersion());
    EXPECT_EQ(state->GetCurrentLocalVersionString(), "0.0.5");

    // The merged layers read through the resource's overlay, newest branch on top.
    auto overlay = NurvoFS::CreateResOverLayFileSystemAsync("main", std::optional<std::string>(),
                                                            &state->BranchInfoList());
    overlay.Wait();
    ASSERT_NE(overlay.Result(), nullptr);
    // b.txt is packed only in b2's volume, so opening it shows that the newer layer is in the
    // overlay.
    auto in = overlay.Result()->OpenIStream("b.txt");
    ASSERT_NE(in, nullptr);
    // MergeTest has no tear-down of its own, and a main state left in the static manager would
    // make a later CreateMainUpdateState throw.
    UpdateManager::Clean("main");
}

}  // namespace
}  // namespace stalwyn::test
