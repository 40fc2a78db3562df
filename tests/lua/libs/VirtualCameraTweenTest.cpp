// The tween driver's virtual-camera lens tween.
#include <gtest/gtest.h>

#include "lua/libs/CameraTestSupport.h"
#include "lua/libs/tween/TweenDriver.h"
#include "platform/tween/TweenManager.h"
#include "platform/vcam/VirtualCamera.h"

namespace stalwyn::test {
namespace {

class VirtualCameraTweenTest : public CameraTest {
protected:
    // The driver is reset while the scene still exists, so no tween outlives the camera it drives.
    void TearDown() override {
        TweenDriver::Reset();
        CameraTest::TearDown();
    }
};

TEST_F(VirtualCameraTweenTest, TheLensFieldOfViewTweensAndANodeWithoutACameraIsLeftAlone) {
    auto node = MakeNode("Vcam");
    auto vcam = node->AddComponent<vcam::CameraRigVirtualCamera>();
    vcam->m_Lens.FieldOfView = 40;
    SetGlobal("vcamNode", node);
    Run("TweenDriver.DOVirtualCameraFov(vcamNode, 20, 1)");
    // Half a second into a one-second tween: bounds are checked instead of a value, so the easing
    // curve is left open.
    Step(5, 0.1f);
    EXPECT_GT(vcam->m_Lens.FieldOfView, 20.0f);
    EXPECT_LT(vcam->m_Lens.FieldOfView, 40.0f);
    // Brings the total to 1.1 seconds, past the end, where the value must rest exactly on the
    // target.
    Step(6, 0.1f);
    EXPECT_FLOAT_EQ(vcam->m_Lens.FieldOfView, 20.0f);
    // Registered under the virtual camera: killing its tweens stops it.
    TweenDriver::DOVirtualCameraFov(node, 60, 1);
    Step(2, 0.1f);
    const float stopped = vcam->m_Lens.FieldOfView;
    // The cast passes the camera's engine::Object address, the identity its tweens are looked up
    // by.
    tween::TweenManager::Get().KillByTarget(static_cast<const engine::Object*>(vcam.get()));
    Step(5, 0.1f);
    EXPECT_FLOAT_EQ(vcam->m_Lens.FieldOfView, stopped);

    auto plain = MakeNode("Plain");
    TweenDriver::DOVirtualCameraFov(plain, 10, 1);
    // Zero shows that the plain node started nothing and that the finished and killed tweens are
    // gone too.
    EXPECT_EQ(tween::TweenManager::Get().activeCount(), 0u);
    EXPECT_NE(Error("TweenDriver.DOVirtualCameraFov(nil, 10, 1)"), "");
}

}  // namespace
}  // namespace stalwyn::test
