#pragma once
// The platform's storage for credentials (remembered password hashes and the like), by key.
// A device build binds the platform's protected store. The desktop store is a JSON file that only
// its owner may read or write (mode 0600) in the data folder: that keeps other users out, nothing
// more; it is NOT protected storage — anyone with the account's rights can read it.
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace stalwyn::sdk {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual std::optional<std::string> Get(const std::string& key) = 0;
    /// False when the value could not be stored.
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual void Remove(const std::string& key) = 0;
};

/// The desktop store (see above). Every change rewrites the whole file; an unreadable or damaged
/// file reads as empty.
class FileCredentialStore : public CredentialStore {
public:
    explicit FileCredentialStore(std::string path) : path_(std::move(path)) {}
    std::optional<std::string> Get(const std::string& key) override;
    bool Set(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
    const std::string& path() const { return path_; }

private:
    std::map<std::string, std::string> Read() const;
    bool Write(const std::map<std::string, std::string>& values) const;
    std::string path_;
};

/// Held in memory only (tests).
class MemoryCredentialStore : public CredentialStore {
public:
    std::optional<std::string> Get(const std::string& key) override;
    bool Set(const std::string& key, const std::string& value) override { values[key] = value; return true; }
    void Remove(const std::string& key) override { values.erase(key); }
    std::map<std::string, std::string> values;
};

}  // namespace stalwyn::sdk
