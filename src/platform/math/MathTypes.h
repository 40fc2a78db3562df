#pragma once
// Value types shared by the engine, the subsystems and the script binding.
//
// Conventions: +Z is forward, +Y up, +X right. Euler angles are degrees applied Z first, then X,
// then Y (q = qY * qX * qZ); Euler getters give each angle in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace stalwyn {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

namespace math {

inline Quaternion Identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

/// Rotation from Euler angles in degrees (Z, then X, then Y).
Quaternion Euler(Vector3 degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation; inverse of Euler().
Vector3 ToEuler(Quaternion q);
/// Rotation that turns +Z to `forward` with +Y as close to `up` as possible.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3(0, 1, 0));
/// Rotation of `degrees` around `axis`.
Quaternion AngleAxis(float degrees, Vector3 axis);

}  // namespace math
}  // namespace stalwyn
