// The main overlay mounted from disk, and the scripts reading the content through NurvoFS: the
// app-package layer with the downloaded branch layers of the local chain on top.
#include <memory>
#include <string>

#include "patching/update/MainOverlayMount.h"
#include "patching/update/RegisterUpdateLua.h"
#include "patching/update/UpdateTestSupport.h"
#include "platform/lua/LuaState.h"

namespace stalwyn::test {
namespace {

// The tests write an app package and downloaded branches to disk, mount them and read back through
// NurvoFS. The files carry the name of their layer as text, so what is read shows which layer won.
class MainOverlayMountTest : public UpdateTest {
protected:
    /// The text of a file as the main overlay gives it; "<missing>" when it gives none.
    static std::string ReadFromMain(const std::string& path) {
        auto in = NurvoFS::OpenIStreamFromMain(path);
        if (!in) return "<missing>";
        std::string out;
        std::vector<uint8_t> buffer(4096);
        // Reads until a call returns 0 or less and appends just the bytes that call delivered, so
        // short reads are fine.
        for (int32_t got; (got = in->Read(buffer, 0, int32_t(buffer.size()))) > 0;)
            out.append(reinterpret_cast<const char*>(buffer.data()), size_t(got));
        return out;
    }
};

TEST_F(MainOverlayMountTest, TheLocalChainStacksOverTheAppPackage) {
    // Version ranges decide what stacks. The base runs from 0 to 100, so b1 with 100 to 300
    // continues it, while b1 with 200 to 300 leaves a gap and is skipped. In the relocation case
    // b1 names b2, whose range of 300 to 400 starts where b1 ends, and b2 ends up on top.
    struct Case {
        const char* what;
        bool appVersion;              // the app package carries main/version.json
        bool initialVersion;          // the data folder carries main/version.json instead
        std::vector<std::pair<std::string, std::string>> layers;  // branch -> version.json
        bool mounted;
        const char* text;
    } cases[] = {
        {"the app package alone", true, false, {}, true, "from the app"},
        {"a merged branch layer over it", true, false,
         {{"b1", VersionJson("main", 100, 300, "b1", {})}}, true, "from b1"},
        {"a relocation continues the chain", true, false,
         {{"b1", VersionJson("main", 100, 300, "b1", {}, {}, "b2")},
          {"b2", VersionJson("main", 300, 400, "b2", {})}}, true, "from b2"},
        {"a layer that does not continue the base is left out", true, false,
         {{"b1", VersionJson("main", 200, 300, "b1", {})}}, true, "from the app"},
        {"a downloaded resource without an app layer", false, true,
         {{"b1", VersionJson("main", 100, 300, "b1", {})}}, true, "from b1"},
        {"no base version: nothing to mount", false, false,
         {{"b1", VersionJson("main", 100, 300, "b1", {})}}, false, "<missing>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears both roots, so no layer of the previous case can join the chain of this one.
        fs::remove_all(App("res"));
        fs::remove_all(Ext());
        if (c.appVersion) {
            Write(App("res/main/version.json"), VersionJson("main", 0, 100, "b1", {}));
            Write(App("res/main/data.txt"), "from the app");
        }
        // Writes a base version without a data.txt, so in this case the text can only come from
        // the branch layer.
        if (c.initialVersion) Write(Ext("main/version.json"), VersionJson("main", 0, 100, "b1", {"http://x"}));
        for (const auto& [branch, version] : c.layers) {
            Write(Ext("main/" + branch + "/version.json"), version);
            Write(Ext("main/" + branch + "/data.txt"), "from " + branch);
        }
        android::LumoraFileSystem::InitAssetManager();
        EXPECT_EQ(MountMainOverlayFromDisk(), c.mounted);
        EXPECT_EQ(ReadFromMain("data.txt"), c.text);
        for (const auto& [branch, version] : c.layers)
            EXPECT_TRUE(fs::exists(Ext("main/" + branch + "/version.json"))) << "mounting removes nothing";
        // A mounted overlay stays in place when mounting is called again, so without this the next
        // case would read the previous case's files.
        NurvoFS::Release();
    }
}

// The second call reports success but keeps the object already mounted. Comparing the pointers
// shows that it was not rebuilt.
TEST_F(MainOverlayMountTest, AMountedOverlayStays) {
    Write(App("res/main/version.json"), VersionJson("main", 0, 100, "b1", {}));
    android::LumoraFileSystem::InitAssetManager();
    ASSERT_TRUE(MountMainOverlayFromDisk());
    const auto mounted = NurvoFS::MainOverlay();
    EXPECT_TRUE(MountMainOverlayFromDisk());
    EXPECT_EQ(NurvoFS::MainOverlay(), mounted);
}

// Scripts open, list and read the content through NurvoFS; a name that is not mounted gives nil.
TEST_F(MainOverlayMountTest, ScriptsReadTheContentThroughNurvoFS) {
    Write(App("res/main/version.json"), VersionJson("main", 0, 100, "b1", {}));
    Write(App("res/main/config/welcome.txt"), "from the app");
    Write(Ext("main/b1/version.json"), VersionJson("main", 100, 300, "b1", {}));
    // The same path exists in both layers with different lengths: this text has 21 bytes and the
    // app's has 12, so the Length check in the script already tells which one was opened.
    Write(Ext("main/b1/config/welcome.txt"), "hello from the update");
    android::LumoraFileSystem::InitAssetManager();
    RegisterUpdateLua();
    auto state = std::make_unique<lua::LuaState>();
    // Before mounting, IsEditor is true and opening gives nil; the script below expects the
    // opposite once the overlay is there.
    state->DoString("assert(NurvoFS.IsEditor and NurvoFS.OpenIStreamFromMain('config/welcome.txt') == nil)");
    ASSERT_TRUE(MountMainOverlayFromDisk());
    // Traces one stream of 21 bytes: 5 are read, then a request for 1000 returns the remaining 16,
    // and the next read gives an empty string. Seek(-6, 2) counts from the end, 21 - 6 = 15, which
    // is where "update" starts. A negative count raises a Lua error with its own message even on
    // the closed stream. An overlay name that was not mounted and a missing file both give nil,
    // and the functions that would change the mount are not visible to scripts.
    state->DoString(R"(
        assert(not NurvoFS.IsEditor)
        assert(NurvoFS.InternalPath == "res" and NurvoFS.ExternalPath ~= "")
        local s = NurvoFS.OpenIStreamFromMain("config/welcome.txt")
        assert(s.CanRead and s.CanSeek and not s.CanWrite and s.Length == 21)
        assert(s:Read(5) == "hello")
        assert(s.Position == 5)
        assert(s:Read(1000) == " from the update")
        assert(s:Read(10) == "")
        assert(s:Seek(-6, 2) == 15 and s:Read(6) == "update")
        s.Position = 0
        assert(s:Read(5) == "hello")
        s:Close()
        assert(not s.CanRead)
        local ok, message = pcall(s.Read, s, -1)
        assert(not ok and message:find("count must not be negative", 1, true))
        local same = NurvoFS.OpenIStream("main", "config/welcome.txt")
        assert(same:Read(5) == "hello")
        assert(NurvoFS.OpenIStream("dlc", "config/welcome.txt") == nil)
        assert(NurvoFS.OpenIStreamFromMain("config/none.txt") == nil)
        local files = NurvoFS.GetAllFilesFromMain("config")
        assert(#files >= 1)
        found = false
        for _, f in ipairs(files) do found = found or f:find("welcome.txt", 1, true) ~= nil end
        assert(found)
        assert(NurvoFS.SetMainOverlayFS == nil and NurvoFS.Release == nil and NurvoFS.InitPath == nil)
    )");
    state.reset();
}

}  // namespace
}  // namespace stalwyn::test
