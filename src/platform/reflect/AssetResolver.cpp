/*
 * Fetches assets through the installed resolver and checks their class, refusing assets that name
 * each other in a circle. Find tests the location against the chain of files being read, links it
 * in while the resolver runs, then judges the result; a Find nested inside that resolver sees the
 * longer chain. The resolver, named classes, chain and depth are statics shared by all callers
 * without a lock.
 */
#include "platform/reflect/AssetResolver.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/reflect/TypeRegistry.h"
#include "platform/reflect/ValueTraits.h"

namespace stalwyn::reflect {

namespace {

AssetResolver::Resolve& Installed() {
    static AssetResolver::Resolve resolve;
    return resolve;
}

std::vector<AssetClass>& Named() {
    static std::vector<AssetClass> classes;
    return classes;
}

/// The files being read while their assets resolve, outermost first: an asset a resolver loads may
/// be a node tree file naming assets of its own.
std::vector<std::string>& Chain() {
    static std::vector<std::string> chain;
    return chain;
}

// Counts nested Find calls. The chain's size would not do, as one link adds one or two entries.
size_t& Depth() {
    static size_t depth = 0;
    return depth;
}

class ChainLink {
public:
    ChainLink(const std::string& file, const std::string& location) {
        ++Depth();
        auto& chain = Chain();
        // In a nested call the file is normally last already, pushed as the outer link's location.
        // If a names b and b names c, the first link pushes a and b, the second only c.
        if (chain.empty() || chain.back() != file) {
            chain.push_back(file);
            ++pushed_;
        }
        chain.push_back(location);
        ++pushed_;
    }
    ~ChainLink() {
        --Depth();
        // Links end in reverse order, also when the resolver throws, so the last pushed_ entries
        // are this link's own.
        Chain().resize(Chain().size() - pushed_);
    }
    ChainLink(const ChainLink&) = delete;
    ChainLink& operator=(const ChainLink&) = delete;

private:
    size_t pushed_ = 0;
};

}  // namespace

AssetResolver::Resolve AssetResolver::Install(Resolve resolve) {
    Resolve previous = std::move(Installed());
    Installed() = std::move(resolve);
    return previous;
}

bool AssetResolver::installed() { return static_cast<bool>(Installed()); }

void AssetResolver::AddClass(AssetClass info) {
    auto& named = Named();
    auto it = std::find_if(named.begin(), named.end(),
                           [&](const AssetClass& c) { return c.type == info.type; });
    if (it == named.end())
        named.push_back(std::move(info));
    else
        *it = std::move(info);
}

AssetClass AssetResolver::ClassFor(std::type_index type) {
    // The empty isInstance returned here makes Find skip its class check.
    if (type == typeid(void) || type == typeid(engine::Object)) return AssetClass{};
    if (const TypeInfo* info = TypeRegistry::Get().Find(type))
        return AssetClass{info->name, type, info->isInstance};
    for (const AssetClass& c : Named())
        if (c.type == type) return c;
    return AssetClass{};
}

std::string AssetResolver::Describe(const engine::Object& object) {
    const TypeInfo* type = TypeRegistry::Get().TypeOf(object);
    // A bare Object match is passed over, since a named class may describe the object better.
    if (type != nullptr && type->type != typeid(engine::Object)) return type->name;
    // Named classes do not derive from one another: the first that fits is the one.
    for (const AssetClass& c : Named())
        if (c.isInstance(object)) return c.name;
    return "Object";
}

std::shared_ptr<engine::Object> AssetResolver::Find(const std::string& file,
                                                   const std::string& location,
                                                   const AssetClass& expected) {
    if (!Installed())
        throw std::runtime_error("no asset resolver is installed to load '" + location + "'");
    const auto& chain = Chain();
    // The first test catches a file naming itself at the outermost level, where the chain is still
    // empty.
    if (location == file || std::find(chain.begin(), chain.end(), location) != chain.end())
        throw std::runtime_error("asset '" + location + "' names the file that names it");
    // Eight calls may be nested; the ninth finds a depth of 8 and throws before its resolver runs.
    if (Depth() >= kMaxChain)
        throw std::runtime_error("assets name assets deeper than " + std::to_string(kMaxChain) +
                                 " levels at '" + location + "'");
    std::shared_ptr<engine::Object> object;
    {
        ChainLink link(file, location);
        // Copied: a resolver may install another while it runs.
        const Resolve resolve = Installed();
        object = resolve(location, expected);
    }
    if (!object) throw std::runtime_error("no asset '" + location + "'");
    if (expected.isInstance && !expected.isInstance(*object))
        throw std::runtime_error("expected " + expected.name + ", got " + Describe(*object));
    return object;
}

}  // namespace stalwyn::reflect
