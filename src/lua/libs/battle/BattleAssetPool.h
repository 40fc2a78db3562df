#pragma once
// The battle scripts' pool of effect instances, keyed by bundle name and asset name. An effect
// handed out is a wrapper node (asset name + "[Load]") whose child 0 is the effect instance with
// its TemplateLoader; given back, it is deactivated where it is and handed out again last in,
// first out. No size limit and no reset beyond activation and scale.
//
// The one pool lives on its own node, made by the first Instance access; destroying that node
// destroys every idle effect, and the next Instance access makes a fresh pool.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace stalwyn {

namespace engine {
class Node;
}

class BattleAssetPool : public engine::Component {
public:
    static constexpr const char* kFullName = "Battle.BattleAssetPool";

    BattleAssetPool() : Component("BattleAssetPool") {}

    static std::shared_ptr<BattleAssetPool> Instance();

    /// A reused idle effect, activated with scale 1, or a new one; null when the effect cannot be
    /// instanced (the template loader logs why).
    std::shared_ptr<engine::Node> GetEffect(const std::string& bundleName, const std::string& assetName);
    /// A new wrapper at the scene root around a fresh instance; null when none can be made.
    std::shared_ptr<engine::Node> LoadEffect(const std::string& bundleName, const std::string& assetName);
    /// Keeps the node idle under the names its child 0's TemplateLoader records.
    void ReturnEffect(const std::shared_ptr<engine::Node>& node);
    /// Destroys every idle effect.
    void ClearPool();

    size_t idleCount(const std::string& bundleName, const std::string& assetName) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using List = std::vector<std::shared_ptr<engine::Node>>;
    std::map<std::string, std::map<std::string, List>> assetPool;
};

}  // namespace stalwyn
