#pragma once
// A keyed store of template nodes; a later entry under a key replaces the earlier one.
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Node.h"

namespace stalwyn {

class TemplateLoaderManager {
public:
    static void AddTemplateAssetDic(const std::string& key, std::shared_ptr<engine::Node> node);
    /// Null when the key is absent.
    static std::shared_ptr<engine::Node> GetTemplateAsset(const std::string& key);
    /// The client's shutdown: every entry forgotten.
    static void Shutdown() { Dic().clear(); }

private:
    static std::map<std::string, std::shared_ptr<engine::Node>>& Dic();
};

}  // namespace stalwyn
