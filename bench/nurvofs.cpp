// The layered file system against its references, measured in the same run:
//  - BM_OverlayOpenRead: opening and reading 10 000 small files through an overlay of three
//    folder layers (through the C interface); against BM_PlainOpenReadReference, open/read/close
//    of the very files the overlay serves.
//  - BM_Merge: the merger writing a branch folder plus one patch volume (64 files of 1 MiB) into
//    1 GiB volumes, checking every file's SHA-256 on the way; against BM_ReadHashWriteReference,
//    the same 64 files read from the patch volume, each hashed with SHA-256 and written into one
//    new file. Both remove their output outside the timing.
//  - BM_ChainSearchPruned: the smallest-download chain search on 40 overlapping patches; against
//    BM_ChainSearchUnpruned, the plain depth-first walk of every chain on the same list.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/BenchFiles.h"
#include "patching/meta/PatchMeta.h"
#include "platform/nurvofs/DataPack.h"
#include "platform/nurvofs/nurvofs.h"
#include "platform/nurvofs/nurvofs_bridge.h"

namespace fs = std::filesystem;
using namespace stalwyn;

namespace {

constexpr int kSmallFiles = 10000;

fs::path Scratch() {
    static const fs::path root = bench::ScratchFolder("nurvofs");
    return root;
}

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Three layers (app package, two branches); each file lives in one of them, a tenth of the names
// in two, so the overlay has to pick the top copy.
struct SmallTree {
    std::vector<std::string> names;
    std::vector<std::string> served;  // the path on disk of the copy the overlay serves
    SmallTree() {
        const fs::path root = Scratch() / "small";
        const fs::path layers[3] = {root / "app/res/main", root / "b1", root / "b2"};
        for (int i = 0; i < kSmallFiles; ++i) {
            std::string name = "d";
            name.append(std::to_string(i % 50))
                .append("/f")
                .append(std::to_string(i))
                .append(".txt");
            const int layer = i % 3;
            Write(layers[layer] / name, std::string(200 + i % 300, char('a' + layer)));
            int top = layer;
            if (i % 10 == 0 && layer < 2) {
                Write(layers[2] / name, std::string(200, 'z'));
                top = 2;
            }
            names.push_back(name);
            served.push_back((layers[top] / name).string());
        }
        nurvofs_bridge_InitAssetManager((root / "app").c_str());
    }
};

SmallTree& Tree() {
    static SmallTree tree;
    return tree;
}

void BM_OverlayOpenRead(benchmark::State& state) {
    SmallTree& tree = Tree();
    const fs::path root = Scratch() / "small";
    const nurvofs_handle o = nurvofs_overlay_Create();
    nurvofs_overlay_AddLayerFromAssetManager(o, "res/main");
    nurvofs_overlay_AddLayerFromNaitve(o, (root / "b1").c_str());
    nurvofs_overlay_AddLayerFromNaitve(o, (root / "b2").c_str());
    if (!nurvofs_overlay_RefreshFileList(o)) state.SkipWithError("overlay");
    char buffer[4096];
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& name : tree.names) {
            const nurvofs_handle h = nurvofs_filesystem_OpenIStream(o, name.c_str());
            const int64_t got = nurvofs_istream_Read(h, buffer, sizeof buffer);
            nurvofs_istream_Close(h);
            bytes += got;
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * kSmallFiles);
    nurvofs_filesystem_Close(o);
}
BENCHMARK(BM_OverlayOpenRead)->Unit(benchmark::kMillisecond);

void BM_PlainOpenReadReference(benchmark::State& state) {
    SmallTree& tree = Tree();
    char buffer[4096];
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& path : tree.served) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            bytes += ::read(fd, buffer, sizeof buffer);
            ::close(fd);
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * kSmallFiles);
}
BENCHMARK(BM_PlainOpenReadReference)->Unit(benchmark::kMillisecond);

constexpr int kMergeFiles = 64;
constexpr size_t kMergeFileSize = 1 << 20;

struct MergeInput {
    fs::path branch, patch;
    int64_t bytes = 0;
    MergeInput() {
        const fs::path root = Scratch() / "merge";
        branch = root / "branch";
        patch = root / "001.patch.nurvodata";
        std::mt19937 random(5);
        std::string blob(kMergeFileSize, '\0');
        for (char& c : blob) c = char(random());
        Write(branch / "version.json", "{}");
        nurvofs::PackWriter writer;
        std::string error;
        writer.Begin(patch.string(), nurvofs::PackKind::Patch, error);
        std::string add = "[";
        for (int i = 0; i < kMergeFiles; ++i) {
            const std::string number = std::to_string(i);
            const fs::path source = root / "src" / number;
            blob[0] = char(i);
            Write(source, blob);
            auto in = nurvofs::OpenFileIStream(source.string());
            writer.Add(std::string("data/f").append(number), *in, int64_t(blob.size()), nullptr,
                       error, [](int64_t) {});
            if (i > 0) add.push_back(',');
            add.append("\"data/f").append(number).push_back('"');
        }
        writer.Finish(R"({"format":1,"add":)" + add + "]}", error);
        bytes = int64_t(fs::file_size(patch));
    }
};

MergeInput& Merge() {
    static MergeInput input;
    return input;
}

void BM_Merge(benchmark::State& state) {
    MergeInput& input = Merge();
    const std::string info = R"({"branchDir":")" + input.branch.string() + R"(","patches":[")" +
                             input.patch.string() + "\"]}";
    const fs::path out = Scratch() / "merge/out";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
        const nurvofs_handle m = nurvofs_merger_CreateAndAddPatch(info.c_str());
        if (!nurvofs_merger_Merge(m, out.c_str(), int64_t(1) << 30)) state.SkipWithError("merge");
        nurvofs_merger_Release(m);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kMergeFiles) * int64_t(kMergeFileSize));
}
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond);

void BM_ReadHashWriteReference(benchmark::State& state) {
    MergeInput& input = Merge();
    const fs::path out = Scratch() / "merge/copy.bin";
    std::vector<char> buffer(kMergeFileSize);
    EVP_MD_CTX* digest = EVP_MD_CTX_new();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(out);
        state.ResumeTiming();
        const int in = ::open(input.patch.c_str(), O_RDONLY | O_CLOEXEC);
        const int dst = ::open(out.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // File by file: read it, hash it, write it.
        for (int file = 0; file < kMergeFiles; ++file) {
            size_t have = 0;
            while (have < buffer.size()) {
                const ssize_t n = ::read(in, buffer.data() + have, buffer.size() - have);
                if (n <= 0) break;
                have += size_t(n);
            }
            unsigned char sum[EVP_MAX_MD_SIZE];
            unsigned int length = 0;
            EVP_DigestInit_ex(digest, EVP_sha256(), nullptr);
            EVP_DigestUpdate(digest, buffer.data(), have);
            EVP_DigestFinal_ex(digest, sum, &length);
            benchmark::DoNotOptimize(sum);
            if (have != buffer.size() || ::write(dst, buffer.data(), have) != ssize_t(have)) {
                state.SkipWithError("read or write");
                break;
            }
        }
        ::close(in);
        ::close(dst);
    }
    EVP_MD_CTX_free(digest);
    fs::remove(out);
    state.SetBytesProcessed(state.iterations() * int64_t(kMergeFiles) * int64_t(kMergeFileSize));
}
BENCHMARK(BM_ReadHashWriteReference)->Unit(benchmark::kMillisecond);

// 40 overlapping patches: from every version v one patch to v+1 and one to v+2, random sizes.
std::vector<PatchMetaData> OverlappingPatches() {
    std::mt19937 random(11);
    std::vector<PatchMetaData> list;
    for (uint32_t v = 1; list.size() < 40; ++v) {
        list.push_back({v, v + 1, {{"a", int64_t(100 + random() % 1000), ""}}});
        list.push_back({v, v + 2, {{"b", int64_t(100 + random() % 1500), ""}}});
    }
    return list;
}

void BM_ChainSearchPruned(benchmark::State& state) {
    const auto list = OverlappingPatches();
    for (auto _ : state) {
        SearchResult best;
        PatchMeta::SearchPruned(1, 21, list, best);
        benchmark::DoNotOptimize(best.totalSize);
    }
}
BENCHMARK(BM_ChainSearchPruned)->Unit(benchmark::kMicrosecond);

void BM_ChainSearchUnpruned(benchmark::State& state) {
    const auto list = OverlappingPatches();
    for (auto _ : state) {
        SearchResult best, path;
        PatchMeta::SearchAll(1, 21, 0, list, path, best);
        benchmark::DoNotOptimize(best.totalSize);
    }
}
BENCHMARK(BM_ChainSearchUnpruned)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(Scratch(), ec);
    return 0;
}
