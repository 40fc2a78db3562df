#pragma once
// Pool of sound holders: empty nodes whose TemplateLoader keeps the sound data (a text asset
// loaded by bundle and name) loaded for as long as the node lives. Works by bundle and name only.
#include <string>

#include "assets/pools/AsyncSceneNodePool.h"

namespace stalwyn {

class AsyncSoundPool : public AsyncSceneNodePool {
public:
    static constexpr const char* kTag = "AsyncSoundPool";

    AsyncSoundPool(std::string bundle, std::string name, PoolType poolType, bool collectionCheck,
                   int maxSize);
    AsyncSoundPool(std::string assetPath, PoolType poolType, bool collectionCheck, int maxSize);

    /// One holder, whatever `count` asks for.
    void PreLoadAsync(int count, PreLoadCallback callback) override;
    void PreLoadSync(int count, PreLoadCallback callback) override;
    NodePtr CreatePooledItem() override;

private:
    bool HasBundleAndName() const;
    NodePtr NewHolder(const std::string& nodeName) const;
};

}  // namespace stalwyn
