/*
 * Turns an asset location into an engine object for the content reader, either from the open
 * package or from the one being built. Both ways end in AsExpected, so a plain text asset becomes
 * a material or mesh by the same rules in each. Install makes Load the reader's resolver until
 * Uninstall clears it.
 */
#include "assets/package/ContentAssets.h"

#include <stdexcept>

#include "assets/package/ResourceLoader.h"
#include "platform/pkg/handles/AssetLoad.h"
#include "platform/pkg/handles/TextAsset.h"
#include "platform/pkg/manifest/PackageBuilder.h"
#include "platform/reflect/AssetResolver.h"
#include "platform/render/MaterialJson.h"
#include "platform/render/MeshJson.h"

namespace stalwyn {

namespace {

/// The loaded asset and the handle that keeps it loaded; the object handed out points into it.
struct Held {
    std::shared_ptr<engine::Object> object;
    ResourceLoader::AssetHandlePtr handle;
};

}  // namespace

// A null `loaded` fails the cast and comes back as null, which both callers turn into their own
// error.
std::shared_ptr<engine::Object> ContentAssets::AsExpected(std::shared_ptr<engine::Object> loaded,
                                                          const std::string& location,
                                                          const reflect::AssetClass& expected) {
    auto text = std::dynamic_pointer_cast<pkg::TextAsset>(loaded);
    if (!text) return loaded;
    // Only the class asked for: a field of any object takes the text asset itself.
    if (expected.type == typeid(render::Material))
        return render::MaterialJson::Parse(text->text(), location);
    if (expected.type == typeid(render::Mesh)) return render::MeshJson::Parse(text->text(), location);
    return loaded;
}

// The load is synchronous, and each failure checked here releases the handle before throwing.
std::shared_ptr<engine::Object> ContentAssets::Load(const std::string& location,
                                                    const reflect::AssetClass& expected) {
    auto handle = ResourceLoader::LoadAssetSync(location);
    if (!handle) throw std::runtime_error("no package is open to load '" + location + "' from");
    if (!handle->IsValid() || handle->Status() != pkg::OperationStatus::Succeed) {
        // The reason is copied out before Release, while the handle still has it.
        std::string reason = handle->LastError();
        handle->Release();
        throw std::runtime_error(reason.empty() ? "no asset '" + location + "'" : reason);
    }
    auto object = AsExpected(handle->AssetObject(), location, expected);
    if (!object) {
        handle->Release();
        throw std::runtime_error("no asset '" + location + "'");
    }
    // The returned pointer aliases Held: it points at the object but counts references on Held, so
    // the handle lives until the last user lets go. A parsed material or mesh keeps its text
    // asset's handle in the same way.
    auto held = std::make_shared<Held>(Held{std::move(object), std::move(handle)});
    engine::Object* raw = held->object.get();
    return std::shared_ptr<engine::Object>(std::move(held), raw);
}

std::shared_ptr<engine::Object> ContentAssets::FromPackageBeingBuilt(
    const std::string& location, const reflect::AssetClass& expected) {
    const pkg::PackageBuilder::SourceAsset* source = pkg::PackageBuilder::FindBeingBuilt(location);
    if (source == nullptr) throw std::runtime_error("no asset '" + location + "' in the package");
    // Reads the source bytes directly, so no handle is involved and the result owns itself.
    auto object = AsExpected(pkg::AssetLoad::Read(source->entry, source->bytes), location, expected);
    if (!object) throw std::runtime_error("'" + location + "' is a scene, no asset");
    return object;
}

void ContentAssets::Install() { reflect::AssetResolver::Install(&ContentAssets::Load); }

void ContentAssets::Uninstall() { reflect::AssetResolver::Install(nullptr); }

}  // namespace stalwyn
