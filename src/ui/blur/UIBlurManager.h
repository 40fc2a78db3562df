#pragma once
// The blur state of the UI, which the render pipeline's UI-camera blur passes and the back-blur
// component read each frame: the UI objects that asked for everything behind them to be blurred
// (the blur owners, in request order), the sorting order of the elected owner, the engine layer
// of every UI node ("UI" behind the owner, "NoBlurUI" for the owner and above), the display
// objects whose background the UI camera blurs, and the one-shot 3D-in-UI render texture with the
// crop rectangle that shows it without the letterbox.
//
// Owners are held weakly: an owner disposed while still listed is skipped (and dropped) by the
// election, which goes on for the others. Switching blur off for the last owner also disables
// that owner's back-blur at the next election, so the scene behind does not stay hidden.
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/Routine.h"

namespace stalwyn::engine {
class RenderTexture;
class RenderTargetHandle;
}  // namespace stalwyn::engine
namespace stalwyn::ui {
class DisplayObject;
class DisplayObjectInfo;
class GObject;
}  // namespace stalwyn::ui

namespace stalwyn {

class UIBlurManager {
public:
    static constexpr int32_t kNoOwnerOrder = 2147483647;

    static int32_t _currentBlurOrder();
    /// The blur owners in request order (dead ones included until the next election).
    static const std::vector<std::weak_ptr<ui::GObject>>& s_blurOrderStack();

    static bool IsOn();
    static void setIsOn(bool on);
    static bool UseCachedRt();
    static void setUseCachedRt(bool use);
    static bool Need3DInUI();
    static void setNeed3DInUI(bool need);
    static std::shared_ptr<engine::RenderTexture> RtFor3DInUI();
    static void setRtFor3DInUI(std::shared_ptr<engine::RenderTexture> texture);
    static std::shared_ptr<engine::RenderTargetHandle> RtHandleFor3DInUI();
    static void setRtHandleFor3DInUI(std::shared_ptr<engine::RenderTargetHandle> handle);

    /// Engine layers "UI" and "NoBlurUI" (the latter named on the first free user layer from 8
    /// when the project has none).
    static int LayerUI();
    static int LayerNoBlurUI();

    static const std::vector<std::shared_ptr<ui::DisplayObjectInfo>>& WillBlurDisplayObjectInfoList();
    /// Duplicates are allowed; null is ignored.
    static void AddWillBlurDisplayObjectInfo(const std::shared_ptr<ui::DisplayObjectInfo>& link);
    /// Removes the first occurrence, if any.
    static void RemoveWillBlurDisplayObjectInfo(const std::shared_ptr<ui::DisplayObjectInfo>& link);

    /// enable: IsOn and the owner appended (again when listed); off: every occurrence removed and
    /// IsOn false once none is left. Either way the election runs one frame later. Null does
    /// nothing.
    static void SetBlur(bool enable, const std::shared_ptr<ui::GObject>& owner);
    /// The owner election, one frame after it starts: the first owner with the largest effective
    /// sorting order gets its back-blur switched on, every other listed one off, then the layers
    /// are refreshed.
    static engine::Routine OnBlurChange();
    /// Runs the election now (what OnBlurChange does after its frame).
    static void ElectOwner();
    /// Switches the back-blur component on the owner's node on (adding it, or re-running its
    /// enabling steps) or off.
    static void SetNoBlurUI(const std::shared_ptr<ui::GObject>& owner, bool isBlur);
    /// Puts the nodes of the UI root's views on "UI" below the elected order and on "NoBlurUI"
    /// from it up; "3dLayer" and the root's own children keep their layers.
    static void RefreshBlurLayer();

    /// The part of a 3D-in-UI render texture (pixels) that lies inside the design band.
    static Rect GetOrBuild3DInUICropRegion(int rtWidth, int rtHeight);
    /// The world corners of a quad reaching the physical screen edges, when the display object
    /// covers the full-screen band; false (vertices untouched) otherwise.
    static bool TryGetPhysicalFullScreenBlurVertices(const ui::DisplayObject* object, std::vector<Vector3>* vertices);
    static void Release3DRtForUI();
    /// Indexes of every element equal to item, highest first.
    template <class T, class U>
    static std::vector<int> FindAllIndexes(const std::vector<T>& list, const U& item) {
        std::vector<int> out;
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
            if (Same(list[static_cast<size_t>(i)], item)) out.push_back(i);
        return out;
    }

    /// Back to the start state (the UI module's shutdown, tests).
    static void Reset();

private:
    template <class T, class U>
    static bool Same(const T& a, const U& b) {
        if constexpr (requires { a.lock(); }) return a.lock() == b;
        else return a == b;
    }
};

}  // namespace stalwyn
