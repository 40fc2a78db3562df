#pragma once
// Turns `{"asset": location}` on an object field of a node tree file into the asset object. The
// reflect layer reads files but loads nothing: the asset layer installs the resolver from above
// (the client's package loads at run time, the packer's view of the package it builds at pack
// time). Without one, a file that names an asset on an object field fails to read, saying so.
//
// The object a resolver returns keeps what holds it loaded (its package handle) for as long as
// anything holds the object: the plan of the file, every component the field reached and every
// script that took it from there. Nothing else has to release it.
//
// Asset classes that are no content type (textures, materials, meshes) are named here, for the
// check and its messages, without becoming registered classes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/engine/Object.h"

namespace stalwyn::reflect {

/// The class an object field expects: its name and C++ type ("" and void: any object).
struct AssetClass {
    std::string name;
    std::type_index type = typeid(void);
    std::function<bool(const engine::Object&)> isInstance;  // empty: any object
};

class AssetResolver {
public:
    /// Returns the asset at `location`, read as `expected` where the asset's kind is read
    /// differently by class (a material from its text), or throws std::exception with the reason
    /// ("no asset 'assets/...'"). The class is checked by the caller.
    using Resolve = std::function<std::shared_ptr<engine::Object>(const std::string& location,
                                                                  const AssetClass& expected)>;

    /// Assets name assets (a template names a template's material) at most this deep.
    static constexpr size_t kMaxChain = 8;

    /// Installs `resolve` (null takes it out) and returns the one it replaces.
    static Resolve Install(Resolve resolve);
    static bool installed();

    /// Names the asset class T (one that is no registered class) for checks and messages.
    template <class T>
    static void NameClass(std::string name) {
        AddClass(AssetClass{std::move(name), typeid(T), [](const engine::Object& o) {
                                return dynamic_cast<const T*>(&o) != nullptr;
                            }});
    }
    /// The expected class of a field whose C++ object type is `type`: a registered class, a named
    /// asset class, or any object.
    static AssetClass ClassFor(std::type_index type);
    /// The name of `object`'s most derived registered or named class, or "Object".
    static std::string Describe(const engine::Object& object);

    /// The asset `file` names at `location`, of class `expected` or one derived from it. Throws
    /// std::runtime_error with the reason: no resolver installed, a location that names a file
    /// already being read further up (itself, or one that names it), a chain deeper than
    /// kMaxChain, the resolver's own reason, or an asset of another class ("expected Material,
    /// got Texture2D").
    static std::shared_ptr<engine::Object> Find(const std::string& file,
                                                const std::string& location,
                                                const AssetClass& expected);

    /// Installs a resolver for its lifetime and puts the previous one back.
    class Scope {
    public:
        explicit Scope(Resolve resolve) : previous_(Install(std::move(resolve))) {}
        ~Scope() { Install(std::move(previous_)); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Resolve previous_;
    };

private:
    static void AddClass(AssetClass info);
};

}  // namespace stalwyn::reflect
