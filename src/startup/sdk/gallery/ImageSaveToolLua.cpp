// Script binding of the gallery save: two static functions; the callback may be nil. The scripts
// hold engine textures, not the toolkit's wrappers, so a texture they pass is saved whole.
#include "platform/engine/Texture2D.h"
#include "platform/lua/LuaClass.h"
#include "platform/ui/package/NTexture.h"
#include "startup/sdk/RegisterSdkLua.h"
#include "startup/sdk/gallery/ImageSaveTool.h"

namespace stalwyn {
namespace {

void SaveTextureToAlbum(const std::shared_ptr<engine::Texture2D>& texture, const std::string& picAsset,
                        ImageSaveTool::Callback callback) {
    std::shared_ptr<ui::NTexture> wrapper;
    if (texture && texture->IsAlive()) {
        wrapper = std::make_shared<ui::NTexture>(texture);
        wrapper->width = texture->width();
        wrapper->height = texture->height();
    }
    ImageSaveTool::SaveTextureToAlbum(wrapper, picAsset, std::move(callback));
}

}  // namespace

void InstallImageSaveToolLua(lua_State* L) {
    lua::LuaClass<ImageSaveTool>(L, "ImageSaveTool")
        .Function<&ImageSaveTool::SavePicAssetToAlbum>("SavePicAssetToAlbum")
        .Function<&SaveTextureToAlbum>("SaveTextureToAlbum");
}

}  // namespace stalwyn
