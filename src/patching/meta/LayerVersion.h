#pragma once
// The version file "version.json" of a content layer: the resource, its packed version and the
// version it was built from, its branch, the version and download servers, a relocation text and
// the sub-resources a main resource carries. The loaders never raise: a failure is logged and
// gives null.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "patching/meta/JsonValues.h"

namespace stalwyn {

class Stream;

class LayerVersion_SubResources {
public:
    static std::shared_ptr<LayerVersion_SubResources> Load(const meta::Json* object);

    bool Require() const { return require; }
    const std::vector<std::string>& Depends() const { return depends; }
    meta::Json ToJObject() const;

    bool require = false;
    std::vector<std::string> depends;
};

class LayerVersion {
public:
    using SubResourceList =
        std::vector<std::pair<std::string, std::shared_ptr<LayerVersion_SubResources>>>;

    explicit LayerVersion(std::string name) : Name(std::move(name)) {}

    static std::shared_ptr<LayerVersion> Load(const std::string& text);
    static std::shared_ptr<LayerVersion> Load(const char* text) {
        return Load(std::string(text ? text : ""));
    }
    static std::shared_ptr<LayerVersion> Load(const meta::Json& object);
    /// Reads one JSON value from the stream (a byte-order mark is skipped) and closes the stream.
    static std::shared_ptr<LayerVersion> Load(Stream* stream);

    /// Writes the file (UTF-8, a byte-order mark at position 0, two-space indents) and closes
    /// the stream; false when the stream is null, a write fails or comes up short.
    bool Save(Stream* stream) const;
    meta::Json ToJObject() const;

    uint32_t FromVersion() const { return fromVersion; }
    uint32_t Version() const { return version; }
    const std::optional<std::string>& Branch() const { return branch; }
    const std::vector<std::string>& VersionServers() const { return versionServers; }
    const std::vector<std::string>& DownloadServers() const { return downloadServers; }
    const std::string& Relocate() const { return relocate; }
    /// In the order of the file.
    const SubResourceList& SubResources() const { return subResources; }

    void AddVersionUrl(const std::string& url) { versionServers.push_back(url); }
    void SetBranch(std::string b) { branch = std::move(b); }
    void SetVersions(uint32_t from, uint32_t to) {
        fromVersion = from;
        version = to;
    }
    void AddDownloadUrl(const std::string& url) { downloadServers.push_back(url); }
    void SetRelocate(std::string text) { relocate = std::move(text); }
    void AddSubResource(std::string name, std::shared_ptr<LayerVersion_SubResources> entry) {
        subResources.emplace_back(std::move(name), std::move(entry));
    }

    /// "major.minor.patch" of a packed version; its last two decimal digits are not shown.
    static std::string GetVersionString(uint32_t version);

    std::string Name;

private:
    uint32_t fromVersion = 0;
    uint32_t version = 0;
    std::optional<std::string> branch;
    std::vector<std::string> versionServers;
    std::vector<std::string> downloadServers;
    std::string relocate;
    SubResourceList subResources;
};

}  // namespace stalwyn
