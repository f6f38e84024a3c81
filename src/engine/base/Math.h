#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Space is left-handed: +X right, +Y up, +Z forward. Angles are in degrees.

namespace mt {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using IVec3 = glm::ivec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

namespace Axis {
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
} // namespace Axis

constexpr float Radians(float degrees) { return degrees * (Pi / 180); }
constexpr float Degrees(float radians) { return radians * (180 / Pi); }

/// Not-a-number gives 0, so that a ratio of 0 to 0 is harmless.
constexpr float Clamp01(float value) { return value > 0 ? std::min(value, 1.0f) : 0.0f; }

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return t >= 1 ? to : LerpUnclamped(from, to, Clamp01(t));
}

constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// 0 up to `from`, 1 beyond `to`, and an S-curve between.
constexpr float SmoothStep(float from, float to, float value) {
    const float t = InverseLerp(from, to, value);
    return t * t * (3 - 2 * t);
}

bool Approximately(float a, float b);
/// Halves go to the even neighbour. Saturates at the ends of `int`; not-a-number gives 0.
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);
/// Wraps into [0, length), negative values too.
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn between two angles, in (-180, 180].
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);

template <class Vector>
float SquaredLength(const Vector& vector) {
    return glm::dot(vector, vector);
}

/// A vector too short to have a direction gives zero.
template <class Vector>
Vector Normalized(const Vector& vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vector(0);
}

template <class Vector>
Vector ClampLength(const Vector& vector, float maxLength) {
    return glm::length(vector) > maxLength ? Normalized(vector) * maxLength : vector;
}

/// The vector's shadow on the ground plane.
inline Vec3 Flat(Vec3 vector) { return {vector.x, 0, vector.z}; }
float Angle(Vec3 a, Vec3 b);

/// From (pitch, yaw, roll), yaw outermost. Positive yaw turns right; positive pitch looks down.
Quat Euler(Vec3 angles);
inline Quat Euler(float pitch, float yaw, float roll) { return Euler({pitch, yaw, roll}); }
/// Each angle in [0, 360). A pure yaw reads back as (0, yaw, 0).
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// Turns +Z to `forward`, and +Y as near to `up` as that allows. No direction gives no rotation.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);
Quat FromToRotation(Vec3 from, Vec3 to);
float Angle(Quat a, Quat b);
Quat Slerp(Quat from, Quat to, float t);
inline Quat Lerp(const Quat& from, const Quat& to, float t) { return Slerp(from, to, t); }
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);
inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) { return Vec3(matrix * Vec4(point, 1)); }

struct Pose {
    Vec3 position;
    Quat rotation;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 At(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box; empty until something is added.
struct Bounds {
    Vec3 min{Infinity};
    Vec3 max{-Infinity};

    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Center() const { return (min + max) / 2.0f; }
    Vec3 Size() const { return max - min; }
    void Add(Vec3 point);
    void Add(const Bounds& other);
    Bounds Transformed(const Mat4& matrix) const;
    Bounds Grown(Vec3 margin) const { return {min - margin, max + margin}; }
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::lessThanEqual(other.min, max));
    }
};

/// Components in 0..1, as seen on the screen (sRGB). White by default.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// From 0xRRGGBB.
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        return {float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255, alpha};
    }
    /// From "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> Parse(std::string_view text);
    static const Color White, Black, Clear;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};

} // namespace mt
