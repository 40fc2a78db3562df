// stalwyn_nurvopack: builds the content files of the layered file system.
//
//   stalwyn_nurvopack pack <folder> <out.nurvodata>
//       packs every file of the folder into one data file
//   stalwyn_nurvopack patch <old folder> <new folder> <out folder> [--name N] [--volume-size B]
//       writes the patch from old to new as N.patch.nurvodata (or N.000.patch.nurvodata, ...
//       when it is split into volumes of at most B payload bytes) and prints the volumes as the
//       "volumes" array of a patch.json entry
//   stalwyn_nurvopack verify <file.nurvodata>
//   stalwyn_nurvopack list <file.nurvodata>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/nurvofs/DataPack.h"
#include "platform/nurvofs/Layer.h"

namespace fs = std::filesystem;
using namespace nurvofs;

namespace {

// Everything goes to stderr, so that stdout carries just the results, such as the JSON that the
// patch command prints.
void PrintLog(int32_t level, const char* message) {
    std::fprintf(stderr, "%s %s\n", level == NURVOFS_LOG_ERR ? "error:" : "note:", message);
}

// Status 2 marks a wrong command line, while the commands return 1 when the work itself fails.
int Usage() {
    std::cerr
        << "usage: stalwyn_nurvopack pack <folder> <out.nurvodata>\n"
           "       stalwyn_nurvopack patch <old> <new> <outdir> [--name N] [--volume-size B]\n"
           "       stalwyn_nurvopack verify <file.nurvodata>\n"
           "       stalwyn_nurvopack list <file.nurvodata>\n";
    return 2;
}

// Returns null after printing the reason, so callers only have to test the pointer and stop.
std::shared_ptr<Layer> Load(const std::string& folder) {
    std::string error;
    std::shared_ptr<Layer> layer = BuildFolderLayer(folder, folder, error);
    if (!layer) std::cerr << "error: " << error << "\n";
    return layer;
}

// Gives the content digest of one file. A packed source already carries its digest in its entry,
// so nothing is read for it; any other source is hashed from its bytes. The out value is set only
// when the result is true.
bool Digest(const FileSource& source, nurvofs::Digest& out) {
    if (source.packed()) {
        out = source.entry.sha;
        return true;
    }
    std::shared_ptr<IStream> in = source.Open();
    if (!in) return false;
    Sha256 hash;
    // Reading in pieces of at most 1 MiB keeps memory use flat whatever the file size.
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const int64_t got = in->Read(buffer.data(), int64_t(buffer.size()));
        // A negative count is a read error and zero is the end of the stream; the error must be
        // told apart before the count is cast to size_t.
        if (got < 0) return false;
        if (got == 0) break;
        hash.Update(buffer.data(), size_t(got));
    }
    out = hash.Final();
    return true;
}

// Adds one file to an already begun pack. A packed source also hands over its recorded digest, a
// loose one passes null. The stream is tested first, so the writer never gets a null one; in that
// case error is still empty and the message falls back to the path.
bool AddFile(PackWriter& writer, const std::string& path, const FileSource& source) {
    std::shared_ptr<IStream> in = source.Open();
    std::string error;
    if (!in || !writer.Add(path, *in, source.Size(), source.packed() ? &source.entry.sha : nullptr,
                           error, [](int64_t) {})) {
        std::cerr << "error: " << (error.empty() ? "cannot read " + path : error) << "\n";
        return false;
    }
    return true;
}

int Pack(const std::string& folder, const std::string& out) {
    std::shared_ptr<Layer> layer = Load(folder);
    if (!layer) return 1;
    PackWriter writer;
    std::string error;
    if (!writer.Begin(out, PackKind::Data, error))
        return std::cerr << "error: " << error << "\n", 1;
    for (const auto& [path, source] : layer->files)
        if (!AddFile(writer, path, source)) return 1;
    // The meta is written by Finish, after all files. The "removed" key appears only when the
    // layer lists removals; patch files use a different key, "remove", which is always present.
    nlohmann::json meta = {{"format", 1}};
    if (!layer->removed.empty()) meta["removed"] = layer->removed;
    if (!writer.Finish(meta.dump(), error)) return std::cerr << "error: " << error << "\n", 1;
    std::cout << layer->files.size() << " file(s) packed into " << out << "\n";
    return 0;
}

int Patch(const std::string& oldFolder, const std::string& newFolder, const std::string& outDir,
          const std::string& name, int64_t volumeSize) {
    std::shared_ptr<Layer> before = Load(oldFolder);
    std::shared_ptr<Layer> after = Load(newFolder);
    if (!before || !after) return 1;
    // One file the patch must carry: added is true when the old folder lacks the path, false when
    // its content differs.
    struct Change {
        std::string path;
        bool added;
    };
    std::vector<Change> changes;
    std::vector<std::string> removed;
    for (const auto& [path, source] : after->files) {
        auto it = before->files.find(path);
        if (it == before->files.end()) {
            changes.push_back({path, true});
            continue;
        }
        nurvofs::Digest a{}, b{};
        if (!Digest(it->second, a) || !Digest(source, b)) {
            std::cerr << "error: cannot read " << path << "\n";
            return 1;
        }
        // Files with equal digests are left out, so the patch holds only new and changed content.
        if (a != b) changes.push_back({path, false});
    }
    for (const auto& [path, source] : before->files)
        if (!after->files.contains(path)) removed.push_back(path);

    // Volumes: files in path order, a new volume when the next file would pass the size.
    std::vector<std::vector<Change>> volumes(1);
    int64_t payload = 0;
    for (const Change& change : changes) {
        const int64_t size = after->files.at(change.path).Size();
        // With a size of 100 and files of 60, 30, 20 and 150, the volumes hold 60+30, 20 and 150.
        // A file is never split, so one above the limit gets a volume to itself, and the payload >
        // 0 test avoids an empty volume before it. A size of 0 means no splitting.
        if (volumeSize > 0 && payload > 0 && payload + size > volumeSize) {
            volumes.emplace_back();
            payload = 0;
        }
        volumes.back().push_back(change);
        payload += size;
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    nlohmann::json listing = nlohmann::json::array();
    // There is at least one volume even without changed files, so a patch made only of removals is
    // still written. The removals are listed in volume 0 alone.
    for (size_t v = 0; v < volumes.size(); ++v) {
        // A single volume has no number. With several, index 12 and the name "patch" give
        // "patch.012.patch.nurvodata".
        char suffix[32] = "";
        if (volumes.size() > 1) std::snprintf(suffix, sizeof suffix, ".%03zu", v);
        const std::string file = name + suffix + ".patch.nurvodata";
        const std::string target = (fs::path(outDir) / file).string();
        nlohmann::json meta = {
            {"format", 1},
            {"add", nlohmann::json::array()},
            {"replace", nlohmann::json::array()},
            {"remove", v == 0 ? nlohmann::json(removed) : nlohmann::json::array()}};
        PackWriter writer;
        std::string error;
        if (!writer.Begin(target, PackKind::Patch, error))
            return std::cerr << "error: " << error << "\n", 1;
        for (const Change& change : volumes[v]) {
            if (!AddFile(writer, change.path, after->files.at(change.path))) return 1;
            // The lists grow as files are added, so the meta is complete only after this loop.
            meta[change.added ? "add" : "replace"].push_back(change.path);
        }
        if (!writer.Finish(meta.dump(), error)) return std::cerr << "error: " << error << "\n", 1;
        std::shared_ptr<IStream> written = OpenFileIStream(target);
        // Describes the finished volume as a plain file on disk, since the listing needs the size
        // and digest of the whole file, not of the payload inside it. This has to follow Finish.
        FileSource whole{nullptr, target, {}};
        nurvofs::Digest digest{};
        if (!written || !Digest(whole, digest)) return std::cerr << "error: cannot read back\n", 1;
        listing.push_back({{"name", file}, {"size", whole.Size()}, {"sha256", ToHex(digest)}});
    }
    // Printed only once every volume has succeeded, so a failed run leaves no partial listing on
    // stdout.
    std::cout << listing.dump(2) << "\n";
    return 0;
}

int Verify(const std::string& file) {
    std::string error;
    std::shared_ptr<PackFile> pack = PackFile::Open(file, error);
    if (!pack) return std::cerr << "error: " << error << "\n", 1;
    if (!pack->Verify()) return 1;
    std::cout << file << ": " << pack->entries().size() << " file(s), all checksums match\n";
    return 0;
}

// Prints the kind and the meta on the first line, then size, digest and path per file, separated
// by tabs.
int List(const std::string& file) {
    std::string error;
    std::shared_ptr<PackFile> pack = PackFile::Open(file, error);
    if (!pack) return std::cerr << "error: " << error << "\n", 1;
    std::cout << (pack->kind() == PackKind::Patch ? "patch" : "data") << " " << pack->meta()
              << "\n";
    for (const auto& [path, entry] : pack->entries())
        std::cout << entry.size << "\t" << ToHex(entry.sha) << "\t" << path << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before any command runs, so that messages from loading and packing are shown too.
    nurvofs::SetLogDelegate(&PrintLog);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    if (args[0] == "pack" && args.size() == 3) return Pack(args[1], args[2]);
    if (args[0] == "verify" && args.size() == 2) return Verify(args[1]);
    if (args[0] == "list" && args.size() == 2) return List(args[1]);
    if (args[0] == "patch" && args.size() >= 4) {
        std::string name = "patch";
        int64_t volumeSize = 0;
        // Options start after the command and its three folders. One that comes last without its
        // value falls through to the usage text.
        for (size_t i = 4; i < args.size(); ++i) {
            if (args[i] == "--name" && i + 1 < args.size()) {
                name = args[++i];
            } else if (args[i] == "--volume-size" && i + 1 < args.size()) {
                char* end = nullptr;
                volumeSize = std::strtoll(args[++i].c_str(), &end, 10);
                // Rejects trailing characters such as "5x" as well as zero and negative sizes; no
                // splitting is chosen by omitting the option.
                if (*end != '\0' || volumeSize <= 0) return Usage();
            } else {
                return Usage();
            }
        }
        // The name becomes part of a file name inside the output folder, so a slash would point to
        // another folder.
        if (name.empty() || name.find('/') != std::string::npos) return Usage();
        return Patch(args[1], args[2], args[3], name, volumeSize);
    }
    return Usage();
}
