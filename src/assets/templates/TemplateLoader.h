#pragma once
// Instances of templates (stored node trees in the asset packages), each tied to the load it came
// from: every instance made here carries a TemplateLoader that gives that load back when the
// instance is destroyed, and remembers where the instance came from (the pools group instances
// by it).
//
// Ownership, by the facade's two handle styles:
// - legacy bundle-and-name forms: the instance keeps the legacy id in `loadHandler`;
// - location forms: the instance keeps a TemplateAssetHandler (the package handle and the
//   pending instancing), which the caller of an asynchronous form may release before the copy
//   exists: the copy is then destroyed on arrival and no callback runs.
// All copies of one multi-copy load share the one id or handler; the first destroyed gives it
// back and the rest then hold nothing. A load that ends with no instance to own it (missing
// template, failed instancing, a template whose root carries a loader of its own) is given back
// at once. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/templates/TemplateAssetHandler.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace stalwyn {

class TemplateLoader : public engine::Component {
public:
    using LoadCallBack = std::function<void(std::shared_ptr<engine::Node> instance)>;
    using LoadsCallBack = std::function<void(std::vector<std::shared_ptr<engine::Node>> instances)>;

    static constexpr const char* kTag = "TemplateLoader";

    /// Legacy names, synchronous. Null (and an error) when there is no template by that name.
    /// The instance is made at the scene root and then moved under `parent` keeping its world
    /// placement; its local position is zeroed unless `useLocalPosition`.
    static std::shared_ptr<engine::Node> LoadAndInstantiateTemplate(
        const std::string& assetPackName, const std::string& assetName,
        const std::shared_ptr<engine::Node>& parent, bool useLocalPosition);
    /// Location, synchronous. The instance is made directly under `parent` (keeping the
    /// template's local placement), else at the scene root.
    static std::shared_ptr<engine::Node> LoadAndInstantiateTemplate(
        const std::string& location, const std::shared_ptr<engine::Node>& parent,
        bool useLocalPosition);
    /// Location, one copy at the scene root, handed to `callback` once made. The copy's loader
    /// (an existing one too) is pointed at the returned handler.
    static std::shared_ptr<TemplateAssetHandler> LoadAndInstantiateTemplateAsync(
        const std::string& location, LoadCallBack callback);
    /// Location, `count` copies sharing the returned handler; copies whose template root already
    /// carries a loader keep it.
    static std::shared_ptr<TemplateAssetHandler> LoadAndInstantiateTemplateAsync(
        const std::string& location, int count, LoadsCallBack callback);
    /// Legacy names, `count` copies sharing the returned id; the caller can only give the id back.
    static int64_t LoadAndInstantiateTemplateAsync(const std::string& assetPackName,
                                                   const std::string& assetName, int count,
                                                   LoadsCallBack callback);

    /// Legacy id to give back at destruction; -1 when none.
    int64_t loadHandler = -1;
    std::shared_ptr<TemplateAssetHandler> assetHandle;
    std::string assetPackName;
    std::string assetName;
    std::string assetPath;

protected:
    void OnDestroy() override;
};

}  // namespace stalwyn
