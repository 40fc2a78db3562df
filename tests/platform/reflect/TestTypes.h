#pragma once
// Components registered for the reflection and content tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/reflect/Value.h"

namespace stalwyn::test {

enum class Mode { Idle = 0, Spin = 1, Wobble = 5 };

/// Lifecycle calls of every test component, in order ("Awake Spinner@Root").
std::vector<std::string>& LifecycleLog();

class Spinner : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    int8_t small = 0;
    uint32_t big = 0;
    float speed = 1.0f;
    double precise = 0.0;
    std::string label;
    reflect::Bytes blob;
    Mode mode = Mode::Idle;
    Vector2 v2{0.0f};
    Vector3 axis{0.0f};
    Vector4 v4{0.0f};
    Color tint;
    Quaternion q{1.0f, 0.0f, 0.0f, 0.0f};
    Rect area;
    Ray ray;
    std::shared_ptr<engine::Node> target;
    std::shared_ptr<Spinner> partner;
    std::vector<int> steps;
    std::vector<std::shared_ptr<engine::Node>> waypoints;
    const int version = 3;

    /// What Awake saw: fields must be set before any component wakes.
    bool targetSetAtAwake = false;

    float Scale(float by) const { return speed * by; }
    /// Two out-values after the result.
    bool Probe(Vector3 origin, Vector3& hit, float& distance) {
        hit = origin + axis;
        distance = 2.5f;
        return count > 0;
    }
    static int Twice(int x) { return 2 * x; }
    static int limit;

protected:
    void Awake() override;
    void OnEnable() override;
};

/// A registered subclass (IsA, references by base type).
class Blinker : public Spinner {
public:
    int rate = 0;
};

/// Not registered: the registry must still find its registered ancestor.
class QuietBlinker : public Blinker {};

/// Its setter refuses negative levels, which only shows when the value is set.
class Picky : public engine::Component {
public:
    int level() const { return level_; }
    void setLevel(int level);

protected:
    void Awake() override;

private:
    int level_ = 0;
};

/// Registers the test types (idempotent).
void RegisterTestTypes();

}  // namespace stalwyn::test
