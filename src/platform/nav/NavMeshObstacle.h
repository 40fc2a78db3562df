#pragma once
// An obstacle on the navigation mesh. While enabled with `carving`, it cuts its shape out of the
// mesh (the mesh is rebuilt before the next query), and again once it has moved by more than
// carvingMoveThreshold. Without carving it changes nothing: agents do no avoidance.
#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::nav {

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

class NavMeshObstacle : public engine::Component {
public:
    NavMeshObstacle() : Component("NavMeshObstacle") {}

    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 1.0f;
    /// The box's size (Box shape); the carve covers the box's footprint circle.
    Vector3 size{1.0f};
    float carvingMoveThreshold = 0.1f;

    bool carving() const { return carving_; }
    void setCarving(bool carving);

protected:
    void OnEnable() override { Sync(); }
    void OnDisable() override { Release(); }
    void OnDestroy() override { Release(); }
    void LateUpdate() override;

private:
    void Sync();
    void Release();
    bool carving_ = false;
    int slot_ = -1;
    Vector3 carvedAt_{0.0f};
};

}  // namespace stalwyn::nav
