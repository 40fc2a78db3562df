#pragma once
// A handle of one loaded asset (template, text or raw asset).
//
//   auto handle = package->LoadAssetAsync("assets/res/ui/main");
//   handle->AddCompleted([](AssetHandle& h) { if (auto t = h.GetAssetObject<TemplateAsset>()) ...;
//   });
#include <memory>

#include "platform/pkg/HandleBase.h"

namespace stalwyn::pkg {

class AssetHandle final : public HandleBase {
public:
    explicit AssetHandle(std::shared_ptr<AssetLoad> load) : HandleBase(std::move(load)) {}

    /// The asset while the handle is valid and the load succeeded; nullptr otherwise.
    std::shared_ptr<engine::Object> AssetObject() const;
    /// The asset as T; nullptr also when it is of another type.
    template <class T>
    std::shared_ptr<T> GetAssetObject() const {
        return std::dynamic_pointer_cast<T>(AssetObject());
    }

    CompletedId AddCompleted(std::function<void(AssetHandle&)> handler) {
        return AddCompletedAs<AssetHandle>(std::move(handler));
    }
};

}  // namespace stalwyn::pkg
