#pragma once
// The picker for choosing a picture from the gallery. The client shows no picker of its own: the
// opening operations do nothing, so a path arrives only when the platform calls OnImage.
#include <functional>
#include <string>

namespace stalwyn {

class GallerySelector {
public:
    using SelectImageCallBack = std::function<void(const std::string& imagePath)>;

    void SetSelectImageCallBack(SelectImageCallBack callback) { _selectImageCallBack = std::move(callback); }
    void OpenGalleryAndSelectImage() {}
    void PickImage(SelectImageCallBack) {}
    /// Hands the chosen path to the stored callback, when one is set.
    void OnImage(const std::string& path) {
        if (_selectImageCallBack) _selectImageCallBack(path);
    }

private:
    SelectImageCallBack _selectImageCallBack;
};

}  // namespace stalwyn
