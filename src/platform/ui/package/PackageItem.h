#pragma once
// One item of a UI package: an image (natural size, draw rect, UV corners, nine-slice grid), a
// component (its decoded data and its raw bytes), a movie clip, a font, a sound or other file.
#include <memory>
#include <string>

#include "platform/ui/package/ByteReader.h"
#include "platform/ui/package/NTexture.h"
#include "platform/ui/package/PackageModel.h"

namespace stalwyn::ui {

class UIPackage;

class PackageItem {
public:
    PackageItemType type = PackageItemType::Misc;
    std::string id, name, file;
    bool exported = false;
    int width = 0, height = 0;
    ImageData image;
    std::shared_ptr<const ComponentData> component;
    float interval = 0.1f;
    int frameCount = 0;
    bool swing = false;
    float repeatDelay = 0;
    /// The image item and extra seconds of each frame (empty: the clip names no frames).
    std::vector<MovieClipFrame> frames;

    /// The package holding the item; null once the package was removed.
    std::shared_ptr<UIPackage> owner() const { return owner_.lock(); }
    /// "ui://" + package id + item id.
    std::string url() const;

    /// The image's texture wrapper, made by the first load; its native texture arrives through
    /// the package's resource loader, possibly later.
    const std::shared_ptr<NTexture>& texture() const { return texture_; }
    /// The component's raw data, positioned at its start: a reader with the package's strings.
    ByteReader rawData() const { return raw_; }
    bool hasRawData() const { return raw_.length() > 0; }
    bool loaded() const { return loaded_; }

    /// Gives the item its asset (images: the native texture behind the wrapper).
    void SetItemAsset(std::shared_ptr<engine::Texture2D> texture);

private:
    friend class UIPackage;
    std::weak_ptr<UIPackage> owner_;
    std::string packageId_;
    std::shared_ptr<NTexture> texture_;
    ByteReader raw_;
    bool loaded_ = false;
};

}  // namespace stalwyn::ui
