#pragma once
// A handle of one loaded asset (template, text or raw asset).
//
//   auto handle = package->LoadAssetAsync("assets/res/ui/main");
//   handle->AddCompleted([](AssetHandle& h) { if (auto t = h.GetAssetObject<TemplateAsset>()) ...;
//   });
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/pkg/handles/HandleBase.h"

namespace stalwyn::pkg {

class AssetHandle final : public HandleBase {
public:
    explicit AssetHandle(std::shared_ptr<AssetLoad> load) : HandleBase(std::move(load)) {}

    /// The asset while the handle is valid and the load succeeded; nullptr otherwise.
    std::shared_ptr<engine::Object> AssetObject() const {
        if (!IsValid() || Status() != OperationStatus::Succeed) return nullptr;
        return load()->asset();
    }
    /// The asset as T; nullptr also when it is of another type.
    template <class T>
    std::shared_ptr<T> GetAssetObject() const {
        std::shared_ptr<engine::Object> object = AssetObject();
        if constexpr (std::is_final_v<T>) {
            // Nothing derives from T: its exact type is the whole test.
            if (!object) return nullptr;
            // Through a reference: typeid of a call (the pointer's operator*) runs it, as clang notes.
            const engine::Object& held = *object;
            if (typeid(held) == typeid(T)) return std::static_pointer_cast<T>(std::move(object));
            return nullptr;
        } else {
            return std::dynamic_pointer_cast<T>(std::move(object));
        }
    }

    CompletedId AddCompleted(std::function<void(AssetHandle&)> handler) {
        return AddCompletedAs<AssetHandle>(std::move(handler));
    }
};

}  // namespace stalwyn::pkg
