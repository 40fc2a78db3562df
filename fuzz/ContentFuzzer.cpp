// Content node trees and package manifests from downloaded content: a bad file is a ContentError
// (or, for a manifest, a std::runtime_error) naming it, never a crash or another error; a node
// tree that reads gives the same plan when read again, and a manifest that reads writes out as
// text that reads back to the same manifest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/pkg/manifest/PackageManifest.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/NodeTreePlan.h"

namespace {

size_t CountNodes(const std::vector<stalwyn::reflect::PlannedNode>& nodes) {
    size_t n = nodes.size();
    for (const auto& node : nodes) n += CountNodes(node.children);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto plan = stalwyn::reflect::NodeTreePlan::Parse(text, "fuzz.json");
        const auto again = stalwyn::reflect::NodeTreePlan::Parse(text, "fuzz.json");
        FUZZ_CHECK(CountNodes(plan.roots()) == CountNodes(again.roots()));
        FUZZ_CHECK(plan.refs().size() == again.refs().size());
    } catch (const stalwyn::reflect::ContentError& e) {
        FUZZ_CHECK(e.file() == "fuzz.json");
    }
    try {
        const auto manifest = stalwyn::pkg::PackageManifest::Parse(text, "fuzz.manifest");
        const std::string written = manifest.ToJson();
        const auto again = stalwyn::pkg::PackageManifest::Parse(written, "fuzz.manifest");
        FUZZ_CHECK(again.ToJson() == written);
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("fuzz.manifest"));
    }
    return 0;
}
