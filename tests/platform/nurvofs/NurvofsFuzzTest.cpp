// Random and truncated input for the readers of the library: whatever the bytes, a call fails or
// answers, and never reads out of bounds (the tests run under the sanitizers).
#include <random>

#include "platform/nurvofs/NurvofsTestSupport.h"

namespace stalwyn::test {
namespace {

// Opens the bytes as a packed file and, when that works, uses every operation on it.
void Exercise(const fs::path& file) {
    // A damaged file may be refused here, and then there is no handle to close. Only a file that
    // opens goes on to the calls below.
    const nurvofs_handle fs = nurvofs_nurvodata_CreateFromNative(file.c_str());
    if (fs == NURVOFS_INVALID_HANDLE) return;
    // The result is dropped on purpose. A flipped byte may make the check fail, and the listing
    // and reading below must still cope with the same damage.
    nurvofs_nurvodata_Verify(fs);
    // With no text stored, CellText gives an empty optional and JsonList an empty list, so the
    // loop does not run. JsonList parses what the library wrote, and the parser throws on
    // malformed JSON, so a damaged name that breaks the listing fails the test.
    for (const std::string& path : JsonList(
             CellText([&](char** cell) { return nurvofs_filesystem_GetAllFiles(fs, "", cell); }))) {
        nurvofs_filesystem_GetFileType(fs, path.c_str());
        // The stream handle goes in unchecked. If the open failed, Read on the invalid handle has
        // to return 0 or less, or ReadStream would never leave its loop.
        ReadStream(nurvofs_filesystem_OpenIStream(fs, path.c_str()));
    }
    nurvofs_filesystem_Close(fs);
}

TEST(NurvofsFuzz, TruncatedAndFlippedPackedFiles) {
    const TempDir dir;
    const fs::path good = dir.path() / "good.nurvodata";
    MakePack(good, {{"a.txt", std::string(300, 'a')}, {"b/c.txt", "cc"}, {"b/深", "d"}},
             nurvofs::PackKind::Data, R"({"format":1,"removed":["x"]})");
    const std::string bytes = ReadFile(good);
    const fs::path bad = dir.path() / "bad.nurvodata";
    // Sizes run 0, 7, 14 and so on, starting with an empty file. The bound is strict, so the
    // complete file is never among them and each one must be refused.
    for (size_t size = 0; size < bytes.size(); size += 7) {
        WriteFile(bad, bytes.substr(0, size));
        Exercise(bad);
        // Exercise reports nothing about the open, so the file is opened once more to require that
        // a cut file fails right there and not at a later read.
        EXPECT_EQ(nurvofs_nurvodata_CreateFromNative(bad.c_str()), NURVOFS_INVALID_HANDLE) << size;
    }
    // A fixed seed gives the same mutations on each run, so a failing round can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 400; ++round) {
        std::string mutated = bytes;
        // One to four bytes are replaced. A replacement can equal the old byte, which leaves the
        // file intact, so no result of the open is asserted in this loop.
        const int flips = 1 + int(random() % 4);
        for (int f = 0; f < flips; ++f) mutated[random() % mutated.size()] = char(random());
        WriteFile(bad, mutated);
        Exercise(bad);
        // The merged-folder reader sees the same bytes as a volume.
        const fs::path layer = dir.path() / "layer";
        WriteFile(layer / "layer.000.nurvodata", mutated);
        const nurvofs_handle o = nurvofs_overlay_Create();
        // Adding the layer or refreshing may each refuse the damaged volume. The stream is tried
        // only when both succeed.
        if (nurvofs_overlay_AddLayerFromNaitve(o, layer.c_str()) &&
            nurvofs_overlay_RefreshFileList(o))
            ReadStream(nurvofs_filesystem_OpenIStream(o, "a.txt"));
        // The overlay is created in each round whether or not its layer loads, so it is closed
        // outside the condition.
        nurvofs_filesystem_Close(o);
    }
}

TEST(NurvofsFuzz, RandomBytesAndRandomHeaders) {
    const TempDir dir;
    const fs::path file = dir.path() / "r.nurvodata";
    std::mt19937 random(99);
    for (int round = 0; round < 300; ++round) {
        std::string bytes(size_t(random() % 300), '\0');
        for (char& c : bytes) c = char(random());
        // Even rounds with at least 16 bytes get a fixed 12-byte start and keep random bytes after
        // it. The length is passed because the literal holds zero bytes: without it the string
        // would end after 9 characters and the replacement would shorten the data.
        if (round % 2 == 0 && bytes.size() >= 16)
            bytes.replace(0, 12, std::string("NURVODAT\x01\0\0\0", 12));
        WriteFile(file, bytes);
        Exercise(file);
    }
}

TEST(NurvofsFuzz, RandomMergeDescriptionsAndPaths) {
    const TempDir dir;
    MakePatch(dir.path() / "p.patch.nurvodata", {{"a", "1"}});
    const std::string patch = (dir.path() / "p.patch.nurvodata").string();
    const std::vector<std::string> pieces = {"{",
                                             "}",
                                             "[",
                                             "]",
                                             "\"branchDir\"",
                                             "\"patches\"",
                                             ":",
                                             ",",
                                             "\"" + patch + "\"",
                                             "\"../..\"",
                                             "null",
                                             "1e999",
                                             "\"\\u0000\"",
                                             "\"" + dir.path().string() + "/b\"",
                                             "true"};
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        std::string text;
        const int n = int(random() % 12);
        // Zero to 11 pieces are joined, so the text can be empty and is rarely valid JSON. An
        // object with both keys, a folder and a list of one patch takes exactly 11 pieces, the
        // longest text a round can draw.
        for (int i = 0; i < n; ++i) text += pieces[random() % pieces.size()];
        const nurvofs_handle m = nurvofs_merger_CreateAndAddPatch(text.c_str());
        if (m != NURVOFS_INVALID_HANDLE) {
            int64_t c = 0, t = 0;
            nurvofs_merger_GetProgress(m, &c, &t);
            nurvofs_merger_Release(m);
        }
    }
    // Paths inside an overlay: whatever the text, no stream escapes the layer.
    WriteFile(dir.path() / "layer/in.txt", "in");
    // This file lies beside the layer folder, so "../secret.txt" would reach it if the path were
    // simply appended to the layer's.
    WriteFile(dir.path() / "secret.txt", "secret");
    const nurvofs_handle o = nurvofs_overlay_Create();
    ASSERT_TRUE(nurvofs_overlay_AddLayerFromNaitve(o, (dir.path() / "layer").c_str()));
    ASSERT_TRUE(nurvofs_overlay_RefreshFileList(o));
    for (const char* path : {"../secret.txt", "./in.txt", "in.txt/", "//in.txt",
                             "a\\..\\secret.txt", "\xC0\xAF", "in.txt\x01", "", "/"}) {
        const nurvofs_handle s = nurvofs_filesystem_OpenIStream(o, path);
        // Each path may be refused or opened, but whatever opens may only hold the text of in.txt.
        // Reading "secret" here would mean that a path had left the layer.
        if (s != NURVOFS_INVALID_HANDLE) {
            EXPECT_EQ(ReadStream(s), "in") << path;
        }
    }
    nurvofs_filesystem_Close(o);
}

}  // namespace
}  // namespace stalwyn::test
