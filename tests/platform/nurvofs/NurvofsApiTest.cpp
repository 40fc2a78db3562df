// The library through its C interface: handles, plain files and streams, packed files, the app
// package, overlays and mergers.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/nurvofs/Merger.h"
#include "platform/nurvofs/NurvofsTestSupport.h"
#include "platform/nurvofs/nurvofs_bridge.h"

namespace stalwyn::test {
namespace {

// Paths from P lie below the test's own temporary folder. The root of the app package is global to
// the library, so it is cleared before and after each test.
class NurvofsTest : public ::testing::Test {
protected:
    void SetUp() override { nurvofs_bridge_InitAssetManager(nullptr); }
    void TearDown() override { nurvofs_bridge_InitAssetManager(nullptr); }
    std::string P(const std::string& rel) const { return (dir_.path() / rel).string(); }
    TempDir dir_;
};

// Handles are plain numbers, so a caller can pass a stale one or one of another kind. Each call
// must then report failure in its own way: -1, an invalid handle, an unknown type or false.
TEST_F(NurvofsTest, EveryCallWithABadHandleFailsCleanly) {
    const std::string file = P("f.txt");
    WriteFile(file, "abc");
    const nurvofs_handle in = nurvofs_native_OpenIStream(file.c_str());
    ASSERT_GT(in, 0);
    // A valid overlay, needed below so that adding a layer can fail only because of the layer's
    // handle.
    const nurvofs_handle overlay = nurvofs_overlay_Create();
    ASSERT_GT(overlay, 0);
    char buf[8];
    int64_t c = 7, t = 7;
    // -1, a number never handed out, and a live handle of another kind.
    for (nurvofs_handle bad : {NURVOFS_INVALID_HANDLE, 0, 987654, in}) {
        SCOPED_TRACE(bad);
        // For the input stream calls this handle is a good one: they would succeed, and the close
        // would end the stream before the check after the loop.
        if (bad != in) {
            EXPECT_EQ(nurvofs_istream_Read(bad, buf, 1), -1);
            EXPECT_EQ(nurvofs_istream_Seek(bad, 0, NURVOFS_SEEK_BEGIN), -1);
            EXPECT_EQ(nurvofs_istream_GetPosition(bad), -1);
            EXPECT_EQ(nurvofs_istream_GetLength(bad), -1);
            nurvofs_istream_Close(bad);
        }
        // With the input stream's handle, these calls show that a live handle is not enough; its
        // kind has to match too.
        EXPECT_EQ(nurvofs_ostream_Read(bad, buf, 1), -1);
        EXPECT_EQ(nurvofs_ostream_Write(bad, buf, 1), -1);
        EXPECT_EQ(nurvofs_ostream_Seek(bad, 0, NURVOFS_SEEK_BEGIN), -1);
        EXPECT_EQ(nurvofs_ostream_GetPosition(bad), -1);
        EXPECT_EQ(nurvofs_ostream_GetLength(bad), -1);
        nurvofs_ostream_Close(bad);
        EXPECT_EQ(nurvofs_filesystem_OpenIStream(bad, "x"), NURVOFS_INVALID_HANDLE);
        EXPECT_EQ(nurvofs_filesystem_GetFileType(bad, "x"), NURVOFS_FILETYPE_UNKNOWN);
        // Calls that hand back text through a cell go through CellText, and an empty result counts
        // as failure.
        EXPECT_FALSE(
            CellText([&](char** cell) { return nurvofs_filesystem_GetAllFiles(bad, "", cell); }));
        nurvofs_filesystem_Close(bad);
        EXPECT_FALSE(nurvofs_nurvodata_Verify(bad));
        EXPECT_FALSE(nurvofs_overlay_AddLayerFromNaitve(bad, dir_.path().c_str()));
        // The overlay is valid here and the layer is not, the reverse of the call above.
        EXPECT_FALSE(nurvofs_overlay_AddLayer(overlay, bad, ""));
        EXPECT_FALSE(nurvofs_overlay_RefreshFileList(bad));
        EXPECT_FALSE(
            CellText([&](char** cell) { return nurvofs_overlay_GetLayerVersion(bad, cell); }));
        EXPECT_FALSE(
            CellText([&](char** cell) { return nurvofs_overlay_GetLayerFiles(bad, cell); }));
        EXPECT_FALSE(
            CellText([&](char** cell) { return nurvofs_overlay_GetFileURI(bad, "x", cell); }));
        EXPECT_FALSE(nurvofs_merger_GetProgress(bad, &c, &t));
        EXPECT_FALSE(nurvofs_merger_Merge(bad, P("out").c_str(), 100));
        nurvofs_merger_Release(bad);
    }
    // Closing with the wrong kind's call left the stream open.
    EXPECT_EQ(ReadStream(in), "abc");
    // ReadStream closes the stream once it has read it, so the handle that worked a moment ago is
    // now as bad as the others.
    EXPECT_EQ(nurvofs_istream_GetLength(in), -1) << "closed for good";
    // Null arguments.
    EXPECT_EQ(nurvofs_native_OpenIStream(nullptr), NURVOFS_INVALID_HANDLE);
    EXPECT_EQ(nurvofs_native_GetFileType(nullptr), NURVOFS_FILETYPE_UNKNOWN);
    // The folder exists; the call fails only because there is no cell to put the list in.
    EXPECT_EQ(nurvofs_native_GetAllFiles(P("").c_str(), nullptr), -1);
    EXPECT_EQ(nurvofs_merger_CreateAndAddPatch(nullptr), NURVOFS_INVALID_HANDLE);
    // An overlay is a file system handle, so the general close call ends it.
    nurvofs_filesystem_Close(overlay);
}

TEST_F(NurvofsTest, PlainFilesAndFolders) {
    // A path with nothing at it is None; Unknown is kept for calls that cannot be answered, such
    // as one with a null path.
    EXPECT_EQ(nurvofs_native_GetFileType(P("nothing").c_str()), NURVOFS_FILETYPE_NONE);
    // All three levels are created in one call.
    ASSERT_TRUE(nurvofs_native_CreateDirectory(P("a/b/c").c_str()));
    EXPECT_EQ(nurvofs_native_GetFileType(P("a/b").c_str()), NURVOFS_FILETYPE_DIRECTORY);
    WriteFile(P("a/b/file.bin"), "12345");
    EXPECT_EQ(nurvofs_native_GetFileType(P("a/b/file.bin").c_str()), NURVOFS_FILETYPE_REGULAR);
    EXPECT_EQ(nurvofs_native_GetFileSize(P("a/b/file.bin").c_str()), 5);
    // A folder has no size, and -1 keeps it apart from an empty file, whose size is 0.
    EXPECT_EQ(nurvofs_native_GetFileSize(P("a/b").c_str()), -1);

    // Cleaning removes only empty folders: c goes, while b stays because it holds file.bin.
    EXPECT_TRUE(nurvofs_native_CleanEmptyDirectory(P("a").c_str()));
    EXPECT_EQ(nurvofs_native_GetFileType(P("a/b/c").c_str()), NURVOFS_FILETYPE_NONE);
    EXPECT_EQ(nurvofs_native_GetFileType(P("a/b").c_str()), NURVOFS_FILETYPE_DIRECTORY);

    WriteFile(P("taken/x"), "x");
    // The target already exists and holds a file, so the move is refused. The source must come
    // through unharmed, as the next move uses it.
    EXPECT_FALSE(nurvofs_native_MoveDirectory(P("a").c_str(), P("taken").c_str()));
    // The folder "moved" does not exist yet, so the move has to create the parents of its target.
    ASSERT_TRUE(nurvofs_native_MoveDirectory(P("a").c_str(), P("moved/here").c_str()));
    EXPECT_EQ(ReadFile(P("moved/here/b/file.bin")), "12345");

    // Each remove call takes only its own kind: files are not removed as folders, nor folders as
    // files.
    EXPECT_FALSE(nurvofs_native_RemoveFile(P("moved").c_str())) << "a folder is not a file";
    EXPECT_FALSE(nurvofs_native_RemoveDirectory(P("moved/here/b/file.bin").c_str()));
    EXPECT_TRUE(nurvofs_native_RemoveFile(P("moved/here/b/file.bin").c_str()));
    // Removing a file that is already gone is a failure, not a quiet success.
    EXPECT_FALSE(nurvofs_native_RemoveFile(P("moved/here/b/file.bin").c_str()));
    // The folders here/b are still inside, so this call removes a whole tree.
    EXPECT_TRUE(nurvofs_native_RemoveDirectory(P("moved").c_str()));
    EXPECT_EQ(nurvofs_native_GetFileType(P("moved").c_str()), NURVOFS_FILETYPE_NONE);
}

TEST_F(NurvofsTest, ListingsCarryNonAsciiNames) {
    WriteFile(P("root/角色/立绘.png"), "a");
    WriteFile(P("root/é t.txt"), "b");
    WriteFile(P("root/plain"), "c");
    const auto files = JsonList(
        CellText([&](char** cell) { return nurvofs_native_GetAllFiles(P("root").c_str(), cell); }));
    // The names are expected in the order of their UTF-8 bytes: p is 0x70, é starts with 0xC3 and
    // 角 with 0xE8.
    EXPECT_EQ(files, (std::vector<std::string>{P("root/plain"), P("root/é t.txt"),
                                               P("root/角色/立绘.png")}));
    // A missing folder gives no list at all, so it cannot be mistaken for an empty one.
    EXPECT_FALSE(
        CellText([&](char** cell) { return nurvofs_native_GetAllFiles(P("none").c_str(), cell); }));
}

TEST_F(NurvofsTest, StreamsReadWriteAndSeekAtTheEnd) {
    const std::string path = P("s.bin");
    const nurvofs_handle out = nurvofs_native_OpenOStream(path.c_str());
    ASSERT_GT(out, 0);
    EXPECT_EQ(nurvofs_ostream_Write(out, "hello world", 11), 11);
    // A null buffer is accepted when there is nothing to write.
    EXPECT_EQ(nurvofs_ostream_Write(out, nullptr, 0), 0);
    EXPECT_EQ(nurvofs_ostream_GetLength(out), 11);
    // Offset 6 is just behind "hello ". An output stream can also be read, and reading and writing
    // share the one position.
    EXPECT_EQ(nurvofs_ostream_Seek(out, 6, NURVOFS_SEEK_BEGIN), 6);
    char back[5];
    EXPECT_EQ(nurvofs_ostream_Read(out, back, 5), 5);
    EXPECT_EQ(std::string(back, 5), "world");
    EXPECT_EQ(nurvofs_ostream_Seek(out, 0, 0), -1) << "origin outside Begin, Current, End";
    nurvofs_ostream_Close(out);

    const nurvofs_handle in = nurvofs_native_OpenIStream(path.c_str());
    ASSERT_GT(in, 0);
    EXPECT_EQ(nurvofs_istream_GetLength(in), 11);
    // 11 - 3 = 8, which leaves the three bytes "rld" for the next read.
    EXPECT_EQ(nurvofs_istream_Seek(in, -3, NURVOFS_SEEK_END), 8);
    char buf[16];
    EXPECT_EQ(nurvofs_istream_Read(in, buf, 16), 3) << "a read at the end is short";
    EXPECT_EQ(std::string(buf, 3), "rld");
    // At the end a read returns 0; -1 is kept for errors, so callers can tell the two apart.
    EXPECT_EQ(nurvofs_istream_Read(in, buf, 16), 0);
    EXPECT_EQ(nurvofs_istream_GetPosition(in), 11);
    // 11 + 5 = 16. Reading from there gives 0 bytes, just as at the end itself.
    EXPECT_EQ(nurvofs_istream_Seek(in, 5, NURVOFS_SEEK_END), 16) << "past the end is allowed";
    EXPECT_EQ(nurvofs_istream_Read(in, buf, 4), 0);
    // 16 - 20 would be in front of the start of the file.
    EXPECT_EQ(nurvofs_istream_Seek(in, -20, NURVOFS_SEEK_CURRENT), -1);
    EXPECT_EQ(nurvofs_istream_GetPosition(in), 16) << "a failed seek leaves the position";
    EXPECT_EQ(nurvofs_istream_Seek(in, 0, 4), -1);
    // A negative count and a null buffer are each refused before anything is read.
    EXPECT_EQ(nurvofs_istream_Read(in, buf, -1), -1);
    EXPECT_EQ(nurvofs_istream_Read(in, nullptr, 4), -1);
    EXPECT_EQ(nurvofs_ostream_Write(in, "x", 1), -1) << "an input stream takes no writes";
    nurvofs_istream_Close(in);
    EXPECT_EQ(nurvofs_native_OpenIStream(P("missing").c_str()), NURVOFS_INVALID_HANDLE);
    // POSIX lets a folder be opened for reading, so this refusal does not come about by itself.
    EXPECT_EQ(nurvofs_native_OpenIStream(dir_.path().c_str()), NURVOFS_INVALID_HANDLE);
}

// Eight threads open, read and close streams on the same file at once, which puts the handling of
// handles under load from several sides.
TEST_F(NurvofsTest, StreamsWorkFromManyThreads) {
    WriteFile(P("t.bin"), std::string(100000, 'z'));
    std::vector<std::thread> threads;
    std::atomic<int> good{0};
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                const nurvofs_handle h = nurvofs_native_OpenIStream(P("t.bin").c_str());
                // A round counts only when all 100000 bytes came back; a failed open or a short
                // read shows up as a missing count after the threads have joined.
                if (ReadStream(h).size() == 100000) ++good;
            }
        });
    for (auto& thread : threads) thread.join();
    // 8 threads × 50 rounds.
    EXPECT_EQ(good, 400);
}

TEST_F(NurvofsTest, PackedFilesOpenListAndVerify) {
    const fs::path pack = P("d.nurvodata");
    // The entries cover a file at the root, one in a folder, and an empty one below a folder with
    // a non-ASCII name.
    MakePack(pack, {{"a.txt", "alpha"}, {"dir/b.txt", "beta"}, {"dir/深/c", ""}});
    const nurvofs_handle fs = nurvofs_nurvodata_CreateFromNative(pack.c_str());
    ASSERT_GT(fs, 0);
    EXPECT_TRUE(nurvofs_nurvodata_Verify(fs));
    EXPECT_EQ(ReadStream(nurvofs_filesystem_OpenIStream(fs, "dir/b.txt")), "beta");
    // An empty entry opens as a stream with nothing in it, unlike a missing one, which gives no
    // handle.
    EXPECT_EQ(ReadStream(nurvofs_filesystem_OpenIStream(fs, "dir/深/c")), "");
    // Paths that climb out of the root are refused, although a.txt itself exists in the pack.
    EXPECT_EQ(nurvofs_filesystem_OpenIStream(fs, "../a.txt"), NURVOFS_INVALID_HANDLE);
    EXPECT_EQ(nurvofs_filesystem_GetFileType(fs, "dir"), NURVOFS_FILETYPE_DIRECTORY);
    EXPECT_EQ(nurvofs_filesystem_GetFileType(fs, "a.txt"), NURVOFS_FILETYPE_REGULAR);
    // "di" is the start of "dir" as text, but folders are matched by whole path parts.
    EXPECT_EQ(nurvofs_filesystem_GetFileType(fs, "di"), NURVOFS_FILETYPE_NONE);
    // Listed paths count from the root of the pack and not from the folder that was asked for, so
    // they can be opened as they are.
    EXPECT_EQ(JsonList(CellText(
                  [&](char** cell) { return nurvofs_filesystem_GetAllFiles(fs, "dir", cell); })),
              (std::vector<std::string>{"dir/b.txt", "dir/深/c"}));
    // A stream stays readable after its file system is closed.
    const nurvofs_handle s = nurvofs_filesystem_OpenIStream(fs, "a.txt");
    nurvofs_filesystem_Close(fs);
    // The closed handle is dead for every use; only the stream opened before lives on.
    EXPECT_FALSE(nurvofs_nurvodata_Verify(fs));
    EXPECT_EQ(ReadStream(s), "alpha");

    // A flipped data byte: the file opens, Verify finds it.
    std::string bytes = ReadFile(pack);
    // The content can be found in the file as plain text, so the entry is stored as it is. The
    // assertion guards the write below, because npos would index past the end.
    const size_t at = bytes.find("alpha");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'A';
    WriteFile(pack, bytes);
    const nurvofs_handle damaged = nurvofs_nurvodata_CreateFromNative(pack.c_str());
    ASSERT_GT(damaged, 0);
    EXPECT_FALSE(nurvofs_nurvodata_Verify(damaged));
    nurvofs_filesystem_Close(damaged);
    // A flipped index byte: the file does not open.
    bytes[bytes.size() - 5] ^= 0x40;
    // Both damaged bytes are in the file now. The first did not keep it from opening, so the
    // refusal comes from the second.
    WriteFile(pack, bytes);
    EXPECT_EQ(nurvofs_nurvodata_CreateFromNative(pack.c_str()), NURVOFS_INVALID_HANDLE);
    // A patch volume is not a data file.
    MakePatch(P("p.patch.nurvodata"), {{"x", "1"}});
    // The names of both kinds end in .nurvodata, so it is the content that has to tell them apart.
    EXPECT_EQ(nurvofs_nurvodata_CreateFromNative(P("p.patch.nurvodata").c_str()),
              NURVOFS_INVALID_HANDLE);
}

TEST_F(NurvofsTest, AppPackageIsAReadOnlyRoot) {
    WriteFile(P("app/res/main/version.json"), "{}");
    WriteFile(P("outside.txt"), "secret");
    // The link's own path lies inside the package and only its target is outside, so looking at
    // the path text alone would let it through.
    fs::create_symlink(P("outside.txt"), P("app/res/main/link.txt"));
    EXPECT_EQ(nurvofs_assetmanager_OpenIStream("res/main/version.json"), NURVOFS_INVALID_HANDLE)
        << "no root yet";
    // The root can be set at any time; the same path that failed before now opens.
    ASSERT_TRUE(nurvofs_bridge_InitAssetManager(P("app").c_str()));
    EXPECT_EQ(ReadStream(nurvofs_assetmanager_OpenIStream("res/main/version.json")), "{}");
    EXPECT_EQ(nurvofs_assetmanager_OpenIStream("../outside.txt"), NURVOFS_INVALID_HANDLE);
    EXPECT_EQ(nurvofs_assetmanager_OpenIStream("res/main/link.txt"), NURVOFS_INVALID_HANDLE)
        << "a link out of the package is refused";
    const nurvofs_handle overlay = nurvofs_overlay_Create();
    // The folder becomes the root of the layer, so its files are listed without the res/main
    // prefix. The link is missing from the list as well as refused when opened.
    ASSERT_TRUE(nurvofs_overlay_AddLayerFromAssetManager(overlay, "res/main"));
    ASSERT_TRUE(nurvofs_overlay_RefreshFileList(overlay));
    EXPECT_EQ(JsonList(CellText(
                  [&](char** cell) { return nurvofs_filesystem_GetAllFiles(overlay, "", cell); })),
              std::vector<std::string>{"version.json"});
    // A layer must stay inside the package, just like a single file.
    EXPECT_FALSE(nurvofs_overlay_AddLayerFromAssetManager(overlay, "../"));
    nurvofs_filesystem_Close(overlay);
}

// The copies of one name differ in content from layer to layer, so each read shows which layer
// answered.
TEST_F(NurvofsTest, OverlaySearchesTheTopLayerFirst) {
    WriteFile(P("app/res/main/version.json"), R"({"v":0})");
    WriteFile(P("app/res/main/a.txt"), "app a");
    WriteFile(P("app/res/main/gone.txt"), "app gone");
    WriteFile(P("app/res/main/ui/ü.txt"), "app ü");
    WriteFile(P("b1/version.json"), R"({"v":1})");
    WriteFile(P("b1/a.txt"), "b1 a");
    // The second branch hides gone.txt and carries its files in a data volume.
    MakePack(P("b2/layer.000.nurvodata"), {{"b.txt", "b2 b"}, {"ui/ü.txt", "b2 ü"}},
             nurvofs::PackKind::Data, R"({"format":1,"removed":["gone.txt"]})");
    ASSERT_TRUE(nurvofs_bridge_InitAssetManager(P("app").c_str()));

    const nurvofs_handle o = nurvofs_overlay_Create();
    // The order of the calls is the order of the layers: a layer added later lies above those
    // before it, so here b2 is over b1 and b1 over the app package.
    ASSERT_TRUE(nurvofs_overlay_AddLayerFromAssetManager(o, "res/main"));
    ASSERT_TRUE(nurvofs_overlay_AddLayerFromNaitve(o, P("b1").c_str()));
    ASSERT_TRUE(nurvofs_overlay_AddLayerFromNaitve(o, P("b2").c_str()));
    // A folder that does not exist is refused, and the overlay goes on working with the layers it
    // has.
    EXPECT_FALSE(nurvofs_overlay_AddLayerFromNaitve(o, P("missing").c_str()));
    // Before the refresh, lookups search the layers.
    EXPECT_EQ(ReadStream(nurvofs_filesystem_OpenIStream(o, "a.txt")), "b1 a");
    ASSERT_TRUE(nurvofs_overlay_RefreshFileList(o));
    // The same answer as before the refresh: the file list changes how a name is looked up, not
    // which layer wins.
    EXPECT_EQ(ReadStream(nurvofs_filesystem_OpenIStream(o, "a.txt")), "b1 a");
    EXPECT_EQ(ReadStream(nurvofs_filesystem_OpenIStream(o, "ui/ü.txt")), "b2 ü");
    // The app package still holds this file, but the removed list of b2 hides it. It is gone for
    // opening, for its type, for the listing and for its URI.
    EXPECT_EQ(nurvofs_filesystem_OpenIStream(o, "gone.txt"), NURVOFS_INVALID_HANDLE);
    EXPECT_EQ(nurvofs_filesystem_GetFileType(o, "gone.txt"), NURVOFS_FILETYPE_NONE);
    EXPECT_EQ(nurvofs_filesystem_GetFileType(o, "ui"), NURVOFS_FILETYPE_DIRECTORY);
    // Names from all layers are merged, and a name found in several of them is listed once.
    EXPECT_EQ(JsonList(CellText(
                  [&](char** cell) { return nurvofs_filesystem_GetAllFiles(o, "", cell); })),
              (std::vector<std::string>{"a.txt", "b.txt", "ui/ü.txt", "version.json"}));
    // The topmost layer, b2, carries no version.json, so the one from b1 is returned and not the
    // one from the app package.
    EXPECT_EQ(CellText([&](char** cell) { return nurvofs_overlay_GetLayerVersion(o, cell); }),
              std::optional<std::string>(R"({"v":1})"));

    const auto plainUri =
        CellText([&](char** cell) { return nurvofs_overlay_GetFileURI(o, "a.txt", cell); });
    ASSERT_TRUE(plainUri);
    // A loose file gets an ordinary file URI that points at the layer it was found in.
    EXPECT_TRUE(plainUri->starts_with("file://")) << *plainUri;
    EXPECT_TRUE(plainUri->ends_with("/b1/a.txt")) << *plainUri;
    const auto packedUri =
        CellText([&](char** cell) { return nurvofs_overlay_GetFileURI(o, "b.txt", cell); });
    ASSERT_TRUE(packedUri);
    // A packed file has no path of its own, so its URI names the volume and gives the offset
    // within it.
    EXPECT_NE(packedUri->find("layer.000.nurvodata#offset="), std::string::npos) << *packedUri;
    EXPECT_FALSE(
        CellText([&](char** cell) { return nurvofs_overlay_GetFileURI(o, "gone.txt", cell); }));

    const auto layers = nlohmann::json::parse(
        *CellText([&](char** cell) { return nurvofs_overlay_GetLayerFiles(o, cell); }));
    // One entry for each of the four visible files. Each names the layer that supplies the file,
    // here the folder b1 added as a native layer.
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[0]["path"], "a.txt");
    EXPECT_EQ(layers[0]["layer"], "native:" + P("b1"));
    nurvofs_filesystem_Close(o);

    const nurvofs_handle empty = nurvofs_overlay_Create();
    EXPECT_FALSE(nurvofs_overlay_RefreshFileList(empty)) << "an overlay without layers";
    EXPECT_FALSE(
        CellText([&](char** cell) { return nurvofs_overlay_GetLayerVersion(empty, cell); }));
    nurvofs_filesystem_Close(empty);
}

// A listed file replaced by something else before it is opened: a FIFO or a folder is refused at
// once (the open never waits for a writer), and a regular file still reads to its end.
TEST_F(NurvofsTest, OverlayOpensOnlyRegularFilesAndNeverWaitsOnAFifo) {
    const std::string big(70000, 'a');
    WriteFile(P("layer/a.txt"), big);
    WriteFile(P("layer/b.txt"), "b");
    WriteFile(P("layer/c.txt"), "c");
    const nurvofs_handle o = nurvofs_overlay_Create();
    ASSERT_TRUE(nurvofs_overlay_AddLayerFromNaitve(o, P("layer").c_str()));
    // The list is taken now, while all three are regular files. The swaps below leave it out of
    // date, so the type has to be checked again on opening.
    ASSERT_TRUE(nurvofs_overlay_RefreshFileList(o));
    std::filesystem::remove(P("layer/b.txt"));
    // Opening a FIFO for reading normally blocks until some process opens it for writing, and
    // nobody does so here.
    ASSERT_EQ(::mkfifo(P("layer/b.txt").c_str(), 0644), 0);
    std::filesystem::remove(P("layer/c.txt"));
    std::filesystem::create_directory(P("layer/c.txt"));

    // The open runs on a thread of its own, so that a blocked call can be noticed and reported.
    auto opening = std::async(std::launch::async, [o] { return nurvofs_filesystem_OpenIStream(o, "b.txt"); });
    // The future from std::async waits in its destructor, so giving up without freeing the open
    // would hang the whole run.
    if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Release the blocked open so the test can end.
        const int writer = ::open(P("layer/b.txt").c_str(), O_WRONLY | O_NONBLOCK);
        // Opened with O_NONBLOCK, the writer's side returns at once even when no reader is
        // waiting, so this step cannot block in its turn.
        if (writer >= 0) ::close(writer);
        ADD_FAILURE() << "opening a FIFO waited for a writer";
    }
    EXPECT_EQ(opening.get(), NURVOFS_INVALID_HANDLE);
    // The folder that took the place of c.txt is refused in the same way.
    EXPECT_EQ(nurvofs_filesystem_OpenIStream(o, "c.txt"), NURVOFS_INVALID_HANDLE);
    EXPECT_EQ(ReadStream(nurvofs_filesystem_OpenIStream(o, "a.txt")), big);
    nurvofs_filesystem_Close(o);
}

TEST_F(NurvofsTest, OverlayTakesALayerFromAPackedFileFolder) {
    MakePack(P("d.nurvodata"), {{"res/main/x.txt", "x"}, {"res/other/y.txt", "y"}});
    const nurvofs_handle data = nurvofs_nurvodata_CreateFromNative(P("d.nurvodata").c_str());
    const nurvofs_handle o = nurvofs_overlay_Create();
    ASSERT_TRUE(nurvofs_overlay_AddLayer(o, data, "res/main"));
    EXPECT_FALSE(nurvofs_overlay_AddLayer(o, data, "../x"));
    EXPECT_FALSE(nurvofs_overlay_AddLayer(o, o, "")) << "an overlay is not a packed file";
    nurvofs_filesystem_Close(data);  // the layer keeps the file
    ASSERT_TRUE(nurvofs_overlay_RefreshFileList(o));
    EXPECT_EQ(ReadStream(nurvofs_filesystem_OpenIStream(o, "x.txt")), "x");
    EXPECT_EQ(nurvofs_filesystem_OpenIStream(o, "y.txt"), NURVOFS_INVALID_HANDLE);
    nurvofs_filesystem_Close(o);
}

// Builds the JSON text that the merger is created from: the branch folder to start from, and the
// patch volumes in the order they apply.
std::string MergeInfo(const std::string& branchDir, const std::vector<std::string>& patches) {
    return nlohmann::json({{"branchDir", branchDir}, {"patches", patches}}).dump();
}

// The branch is the base, two patches change it, and the result is written to a fresh folder as
// volumes of limited size.
TEST_F(NurvofsTest, MergeSplitsTheOutputByVolumeSize) {
    WriteFile(P("branch/version.json"), R"({"v":1})");
    WriteFile(P("branch/keep.bin"), std::string(300, 'k'));
    WriteFile(P("branch/old.bin"), "old");
    // This patch adds two files, replaces the version and removes two names. The branch has no
    // app-only.bin; it exists only in the app package used further down.
    MakePatch(P("cache/001.patch.nurvodata"),
              {{"a.bin", std::string(400, 'a')},
               {"b.bin", std::string(400, 'b')},
               {"version.json", R"({"v":2})"}},
              {"old.bin", "app-only.bin"});
    MakePatch(P("cache/002.patch.nurvodata"),
              {{"big.bin", std::string(2500, 'g')}, {"c/深.bin", std::string(100, 'c')}});
    const nurvofs_handle m = nurvofs_merger_CreateAndAddPatch(
        MergeInfo(P("branch"), {P("cache/001.patch.nurvodata"), P("cache/002.patch.nurvodata")})
            .c_str());
    ASSERT_GT(m, 0);
    int64_t complete = -1, total = -1;
    ASSERT_TRUE(nurvofs_merger_GetProgress(m, &complete, &total));
    EXPECT_EQ(complete, 0);
    // The total counts the files of the result: keep.bin, a, b, the new version.json with 7 bytes,
    // big and c/深, 3707 bytes in all. The removed old.bin and the replaced version.json do not
    // count.
    EXPECT_EQ(total, 300 + 400 + 400 + 7 + 2500 + 100);

    // Progress polled from another thread while the merge runs only grows.
    std::atomic<bool> done{false};
    // Only the polling thread touches this list until the join, so it needs no lock.
    std::vector<int64_t> seen;
    std::thread poller([&] {
        while (!done) {
            int64_t c = 0, t = 0;
            nurvofs_merger_GetProgress(m, &c, &t);
            seen.push_back(c);
        }
    });
    const bool merged = nurvofs_merger_Merge(m, P("temp").c_str(), 1000);
    // The flag must be set before the join, or the poller would never leave its loop.
    done = true;
    poller.join();
    // Checked only after the join: a failed ASSERT returns from the test, and destroying a thread
    // that is still joinable would end the process.
    ASSERT_TRUE(merged);
    // Equal neighbours pass, as the poller may look several times between two advances.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    ASSERT_TRUE(nurvofs_merger_GetProgress(m, &complete, &total));
    EXPECT_EQ(complete, total);
    EXPECT_FALSE(nurvofs_merger_Merge(m, P("temp2").c_str(), 1000)) << "a merger merges once";
    nurvofs_merger_Release(m);
    // After the release the handle is as bad as one that was never given out.
    EXPECT_FALSE(nurvofs_merger_GetProgress(m, &complete, &total));

    // Volumes in path order: [a 400, b 400] [big 2500 alone] [c/深 100, keep 300].
    EXPECT_EQ(ReadFile(P("temp/version.json")), R"({"v":2})");
    std::vector<std::vector<std::string>> volumes;
    for (int v = 0; fs::exists(P("temp/" + nurvofs::MergeJob::VolumeName(v))); ++v) {
        const nurvofs_handle d = nurvofs_nurvodata_CreateFromNative(
            P("temp/" + nurvofs::MergeJob::VolumeName(v)).c_str());
        ASSERT_GT(d, 0);
        EXPECT_TRUE(nurvofs_nurvodata_Verify(d));
        volumes.push_back(JsonList(
            CellText([&](char** cell) { return nurvofs_filesystem_GetAllFiles(d, "", cell); })));
        nurvofs_filesystem_Close(d);
    }
    // With a limit of 1000 bytes, a and b take 800 and big no longer fits. At 2500 bytes it is
    // over the limit by itself, so it gets a volume alone and is not split. c/深 and keep then
    // share 400. version.json is in no volume; it lies loose in the folder.
    EXPECT_EQ(volumes, (std::vector<std::vector<std::string>>{
                           {"a.bin", "b.bin"}, {"big.bin"}, {"c/深.bin", "keep.bin"}}));

    // The merged folder as a layer over the app package: removed files are hidden below it too.
    WriteFile(P("app/main/app-only.bin"), "app");
    WriteFile(P("app/main/shown.bin"), "shown");
    ASSERT_TRUE(nurvofs_bridge_InitAssetManager(P("app").c_str()));
    const nurvofs_handle o = nurvofs_overlay_Create();
    ASSERT_TRUE(nurvofs_overlay_AddLayerFromAssetManager(o, "main"));
    ASSERT_TRUE(nurvofs_overlay_AddLayerFromNaitve(o, P("temp").c_str()));
    ASSERT_TRUE(nurvofs_overlay_RefreshFileList(o));
    // app-only.bin is hidden although the package holds it, because the merge passed the removal
    // on to its output. shown.bin was never removed and shows through.
    EXPECT_EQ(JsonList(CellText(
                  [&](char** cell) { return nurvofs_filesystem_GetAllFiles(o, "", cell); })),
              (std::vector<std::string>{"a.bin", "b.bin", "big.bin", "c/深.bin", "keep.bin",
                                        "shown.bin", "version.json"}));
    EXPECT_EQ(ReadStream(nurvofs_filesystem_OpenIStream(o, "big.bin")), std::string(2500, 'g'));
    nurvofs_filesystem_Close(o);
}

// Bad descriptions are refused when the merger is created, bad arguments and damaged data when it
// runs.
TEST_F(NurvofsTest, MergerRefusesBadInput) {
    MakePatch(P("ok.patch.nurvodata"), {{"a", "1"}});
    // A sound data file, which must still not pass as a patch.
    MakePack(P("data.nurvodata"), {{"a", "1"}});
    // The pack holds the file a, but its list of added files does not name it.
    MakePack(P("unlisted.patch.nurvodata"), {{"a", "1"}}, nurvofs::PackKind::Patch,
             R"({"format":1,"add":[]})");
    // The removal list names a path outside the folder.
    MakePack(P("escape.patch.nurvodata"), {{"a", "1"}}, nurvofs::PackKind::Patch,
             R"({"format":1,"add":["a"],"remove":["../x"]})");
    // A regular file where a branch folder is expected.
    WriteFile(P("afile"), "x");
    const std::string ok = P("ok.patch.nurvodata");
    // No handle is given for any of these, so there is nothing to release.
    for (const std::string& info :
         {std::string("not json"), std::string("[]"), std::string(R"({"branchDir":"x"})"),
          std::string(R"({"branchDir":"","patches":[]})"), MergeInfo(P("afile"), {ok}),
          MergeInfo(P("b"), {P("missing")}), MergeInfo(P("b"), {P("data.nurvodata")}),
          MergeInfo(P("b"), {P("unlisted.patch.nurvodata")}),
          MergeInfo(P("b"), {P("escape.patch.nurvodata")}),
          std::string(R"({"branchDir":"b","patches":[1]})")}) {
        SCOPED_TRACE(info);
        EXPECT_EQ(nurvofs_merger_CreateAndAddPatch(info.c_str()), NURVOFS_INVALID_HANDLE);
    }
    // A branch folder that does not exist yet is an empty base.
    const nurvofs_handle m = nurvofs_merger_CreateAndAddPatch(MergeInfo(P("b"), {ok}).c_str());
    ASSERT_GT(m, 0);
    // A volume size of zero is refused.
    EXPECT_FALSE(nurvofs_merger_Merge(m, P("out").c_str(), 0));
    WriteFile(P("busy/x"), "x");
    EXPECT_FALSE(nurvofs_merger_Merge(m, P("busy").c_str(), 100)) << "the output must be empty";
    nurvofs_merger_Release(m);

    // Damaged patch bytes are caught while copying, and nothing is left behind.
    std::string bytes = ReadFile(ok);
    // Flips one bit in the first byte behind the header. The patch can still be added, which is
    // why the creation below succeeds and only the merge fails.
    bytes[nurvofs::PackFile::kHeaderSize] ^= 1;
    WriteFile(P("bad.patch.nurvodata"), bytes);
    const nurvofs_handle bad =
        nurvofs_merger_CreateAndAddPatch(MergeInfo(P("b"), {P("bad.patch.nurvodata")}).c_str());
    ASSERT_GT(bad, 0);
    EXPECT_FALSE(nurvofs_merger_Merge(bad, P("out2").c_str(), 100));
    // The output folder itself may remain, but no half-written volume may be left in it, since a
    // later merge needs an empty folder.
    EXPECT_TRUE(fs::is_empty(P("out2")));
    nurvofs_merger_Release(bad);
}

// Runs the command-line tool as a separate program and feeds its patches to the library, so the
// two have to agree on the file formats.
TEST_F(NurvofsTest, ToolBuildsPatchesThatMergeIntoTheNewFolder) {
    WriteFile(P("old/same.txt"), "same");
    WriteFile(P("old/changed.txt"), "before");
    WriteFile(P("old/removed.txt"), "bye");
    WriteFile(P("new/same.txt"), "same");
    WriteFile(P("new/changed.txt"), "after");
    WriteFile(P("new/新/added.txt"), std::string(5000, 'n'));
    // The paths are quoted for the shell. The tool reports its volumes as JSON on standard output,
    // which is caught in a file.
    const std::string command = std::string(NURVOPACK_PATH) + " patch '" + P("old") + "' '" +
                                P("new") + "' '" + P("cache") +
                                "' --name 001 --volume-size 1000 > '" + P("volumes.json") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto volumes = nlohmann::json::parse(ReadFile(P("volumes.json")));
    // Only what differs goes into the patch: 5 bytes for changed.txt and 5000 for the added file,
    // which is over the limit of 1000 and so takes a volume of its own. same.txt is in neither.
    ASSERT_EQ(volumes.size(), 2u) << volumes.dump();
    EXPECT_EQ(volumes[0]["name"], "001.000.patch.nurvodata");
    // A SHA-256 digest is 32 bytes, so its hex form has 64 characters.
    EXPECT_EQ(volumes[0]["sha256"].get<std::string>().size(), 64u);
    std::vector<std::string> paths;
    // The tool's order is kept, as the merger takes its patches as an ordered list.
    for (const auto& v : volumes) paths.push_back(P("cache/" + v["name"].get<std::string>()));

    // Merging onto the old folder gives the new one.
    const nurvofs_handle m = nurvofs_merger_CreateAndAddPatch(MergeInfo(P("old"), paths).c_str());
    ASSERT_GT(m, 0);
    // With a limit of 1 GiB the few kilobytes of this result need no splitting.
    ASSERT_TRUE(nurvofs_merger_Merge(m, P("merged").c_str(), 1 << 30));
    nurvofs_merger_Release(m);
    const nurvofs_handle o = nurvofs_overlay_Create();
    ASSERT_TRUE(nurvofs_overlay_AddLayerFromNaitve(o, P("merged").c_str()));
    ASSERT_TRUE(nurvofs_overlay_RefreshFileList(o));
    // removed.txt is gone, and same.txt came from the old folder, as no patch carried it.
    EXPECT_EQ(JsonList(CellText(
                  [&](char** cell) { return nurvofs_filesystem_GetAllFiles(o, "", cell); })),
              (std::vector<std::string>{"changed.txt", "same.txt", "新/added.txt"}));
    EXPECT_EQ(ReadStream(nurvofs_filesystem_OpenIStream(o, "changed.txt")), "after");
    nurvofs_filesystem_Close(o);

    // The tool's other two commands are joined up: what pack writes, verify must accept. Their
    // output is thrown away because only the exit status counts.
    const std::string pack = std::string(NURVOPACK_PATH) + " pack '" + P("new") + "' '" +
                             P("new.nurvodata") + "' >/dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    const std::string verify =
        std::string(NURVOPACK_PATH) + " verify '" + P("new.nurvodata") + "' >/dev/null";
    EXPECT_EQ(std::system(verify.c_str()), 0);
}

}  // namespace
}  // namespace stalwyn::test
