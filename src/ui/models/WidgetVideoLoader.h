#pragma once
// WidgetVideoLoader: a video loader for UI that was never made to work. It stores what InitPlay
// gives; Init and its per-frame step (while IsUpdate and a loader is set) raise a not-implemented
// error, so a script that relies on it fails loudly instead of showing nothing.
#include <memory>
#include <stdexcept>

#include "platform/engine/Component.h"

namespace stalwyn::ui {
class GLoader;
}

namespace stalwyn {

class WidgetVideoLoader : public engine::Component {
public:
    WidgetVideoLoader() : Component("WidgetVideoLoader") {}

    std::shared_ptr<ui::GLoader> Loader() const { return _loader; }
    float Width() const { return _width; }
    float Height() const { return _height; }
    bool IsUpdate() const { return _isUpdate; }
    void setIsUpdate(bool on) { _isUpdate = on; }

    void InitPlay(const std::shared_ptr<ui::GLoader>& loader, float width, float height) {
        _loader = loader;
        _width = width;
        _height = height;
        _isUpdate = true;
    }
    /// Always raises.
    [[noreturn]] void Init() { throw std::logic_error("WidgetVideoLoader: not implemented"); }

protected:
    void Update() override {
        if (_isUpdate && _loader) throw std::logic_error("WidgetVideoLoader: not implemented");
    }

private:
    std::shared_ptr<ui::GLoader> _loader;
    float _width = 0, _height = 0;
    bool _isUpdate = false;
};

}  // namespace stalwyn
