#pragma once
// WidgetRenderImage: renders a 3D model with a camera of its own into a render texture and shows
// that texture inside a UI graph (the holder). The camera comes from a template loaded
// asynchronously; once it is there and the image is on the stage, the texture exists and the
// model is rendered every frame (at the render phase), its render root on layer 0 only while its
// own camera renders and on layer 31 otherwise. It can turn the model (a turntable), light it
// with a dialog light, and draw a full-screen background quad behind it.
//
// While any render image is alive the scene's main light "Root/Light/MixedLight/MaInLight" stays
// off; the last render image that found it on gives it back. Disposing before the camera arrives
// is safe: the camera, when it comes, is destroyed at once. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::engine {
class Camera;
class Node;
class RenderTexture;
}  // namespace stalwyn::engine
namespace stalwyn::ui {
class GObject;
class GGraph;
class GImage;
}  // namespace stalwyn::ui

namespace stalwyn {

class RenderImageView;

class WidgetRenderImage : public std::enable_shared_from_this<WidgetRenderImage> {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    static constexpr int RT_SCALE = 2;
    static constexpr int RENDER_LAYER = 0;
    static constexpr int HIDDEN_LAYER = 31;
    /// "Assets/Arts/UI/RenderImageCamera"; package locations are lower case.
    static constexpr const char* kCameraTemplate = "assets/arts/ui/renderimagecamera";
    static constexpr const char* kMainLightPath = "Root/Light/MixedLight/MaInLight";
    static constexpr const char* kBackgroundShader = "Widget/WidgetRenderFullScreen";

    /// Creates the render image on the holder; disablePost turns post-processing off on its
    /// camera (as does the rendering quality's switch, with the second form).
    static std::shared_ptr<WidgetRenderImage> Create(const std::shared_ptr<ui::GGraph>& holder);
    static std::shared_ptr<WidgetRenderImage> Create(const std::shared_ptr<ui::GGraph>& holder, bool disablePost);

    /// Whether the rendering quality settings have post-processing on; installed by the
    /// rendering layer, true by default.
    static void SetPostProcessingQuery(std::function<bool()> query);

    NodePtr modelRoot() const { return modelRoot_; }
    void setModelRoot(NodePtr root) { modelRoot_ = std::move(root); }
    std::shared_ptr<engine::Camera> ModelCamera() const { return _camera; }
    /// Run once when the camera template has arrived and been set up.
    std::vector<std::function<void()>> OnInitCompleted;

    NodePtr LoadModel(const std::string& pack, const std::string& name, Vector3 position, Vector3 euler);
    void LoadModelAsync(const std::string& location, Vector3 position, Vector3 euler, std::function<void(NodePtr)> callback);
    void UnloadModel();
    void StartRotate(float degreesPerFrame) { _rotating = degreesPerFrame; }
    void StopRotate() { _rotating = 0; }
    void SwitchDialogLight(bool on);
    void SetCameraNearFar(float nearPlane, float farPlane);
    /// A full-screen quad behind the model showing the image (and the second one as "_Tex2"),
    /// mapped so that the part under the render image lines up.
    void SetBackground(const std::shared_ptr<ui::GObject>& image, const std::shared_ptr<ui::GObject>& image2 = nullptr);
    void Dispose();
    /// Stops the per-frame rendering, then Dispose (also what leaving the stage does).
    void Destroy();
    bool disposed() const { return disposed_; }

    const std::shared_ptr<RenderImageView>& image() const { return _image; }
    const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return _renderTexture; }
    NodePtr model() const { return _model; }
    NodePtr background() const { return _background; }
    int width() const { return _width; }
    int height() const { return _height; }
    float rotating() const { return _rotating; }
    bool rendering() const { return renderStepOn_; }

    NodePtr diloagLight;
    NodePtr mainLight;

    /// Texture coordinates (corners as in the mesh: min-min, min-max, max-max, max-min) of the
    /// local rectangle on a toolkit image, and that rectangle in texture space.
    struct TextureRect {
        Rect rect;
        Vector2 uv[4];
    };
    static TextureRect ComputeTextureRect(Rect local, const ui::GImage& image);
    /// One render of the camera into the texture with the tree under `root` on the render layer
    /// for its duration (hidden before and after); the active target is put back.
    static void RenderLayered(engine::Camera& camera, const NodePtr& root,
                              const std::shared_ptr<engine::RenderTexture>& texture);

    ~WidgetRenderImage();

    /// The UI module's tick in the render phase: each render image whose camera has come follows
    /// its graph on and off the stage and renders while on it.
    static void FrameTick();
    /// Lets go of every watched render image (the UI module's shutdown).
    static void ReleaseAll();

private:
    WidgetRenderImage() = default;
    /// Disposal without taking a reference (the destructor's too).
    void Release();
    void Construct(const std::shared_ptr<ui::GGraph>& holder, bool disablePost, bool postSwitch);
    void OnCameraArrived(const NodePtr& instance);
    void Watch();
    void AddedToStage();
    void RenderStep();
    void PlaceModel(const NodePtr& instance, Vector3 position, Vector3 euler);

    std::shared_ptr<engine::Camera> _camera;
    std::shared_ptr<RenderImageView> _image;
    NodePtr _cameraNode, _root, _background, _model, modelRoot_;
    std::shared_ptr<engine::RenderTexture> _renderTexture;
    int _width = 0, _height = 0;
    float _rotating = 0;
    bool disablePost_ = false, postSwitch_ = false;
    bool disposed_ = false, wasOnStage_ = false, renderStepOn_ = false;
};

}  // namespace stalwyn
