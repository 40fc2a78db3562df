#pragma once
// The asset objects node tree files name on their object fields (`{"asset": location}`): the
// resolver the asset layer installs into the content reader while it runs. A field gets the loaded
// asset as it is, except that a plain text asset is read as what the field expects when that is a
// material or a mesh (packages carry both as plain files).
//
// Who holds what: the object handed to the reader shares ownership of the package handle it was
// loaded through, so the asset stays loaded as long as the file's plan, a component or a script
// holds it, and goes when the last of them lets go. The pack-time check uses the same reading
// (AsExpected) over the files of the package being built.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/reflect/AssetResolver.h"

namespace stalwyn {

class ContentAssets {
public:
    /// `loaded` (the asset at `location`) as a field of class `expected` takes it. Throws
    /// reflect::ContentError naming the asset when its text does not read as that class.
    static std::shared_ptr<engine::Object> AsExpected(std::shared_ptr<engine::Object> loaded,
                                                      const std::string& location,
                                                      const reflect::AssetClass& expected);
    /// Loads `location` from package Main now, for a file being read. Throws std::runtime_error
    /// with the load's reason ("package Main has no asset '...'").
    static std::shared_ptr<engine::Object> Load(const std::string& location,
                                                const reflect::AssetClass& expected);

    /// Reads `location` from the package being built (PackageBuilder's checks), as the client
    /// would load it. Throws std::runtime_error ("no asset '...' in the package") or the reader's
    /// error.
    static std::shared_ptr<engine::Object> FromPackageBeingBuilt(const std::string& location,
                                                                 const reflect::AssetClass& expected);

    /// Puts Load in as the content reader's asset resolver (the asset module's Init); Uninstall
    /// takes it out again (its Shutdown), so nothing reads through a package system that is gone.
    static void Install();
    static void Uninstall();
};

}  // namespace stalwyn
