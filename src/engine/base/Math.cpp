/*
 * Supplies rounding, angle, rotation, bounds and colour helpers on top of GLM. Angles are passed
 * in degrees and turned into radians only for the trigonometry. `Repeat` carries the angle
 * wrapping, and `AngleAxis` is the base of `Euler` and `FromToRotation`. A direction that
 * normalises to zero is handled as a case of its own.
 */
#include "engine/base/Math.h"

#include <charconv>

namespace mt {
namespace {

int Saturate(double whole) {
    using Limits = std::numeric_limits<int>;
    // Casting an out-of-range double to int is undefined, so 3e9 is clamped to 2147483647. NaN
    // would pass through the clamp and is caught first.
    return std::isnan(whole) ? 0 : static_cast<int>(std::clamp<double>(whole, Limits::min(), Limits::max()));
}

Vec3 AnyPerpendicular(Vec3 direction) {
    // `direction` must have unit length. Near the vertical, the cross product with Up shrinks
    // towards zero, so Forward is used instead.
    return Normalized(glm::cross(std::abs(direction.y) < 0.99f ? Axis::Up : Axis::Forward, direction));
}

} // namespace

bool Approximately(float a, float b) {
    // The tolerance is relative: 1000 and 1000.0005 match, but 0 and 1e-7 do not.
    return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int RoundToInt(double value) { return Saturate(std::nearbyint(value)); }
int FloorToInt(double value) { return Saturate(std::floor(value)); }
int CeilToInt(double value) { return Saturate(std::ceil(value)); }

float Repeat(float value, float length) {
    const float wrapped = value - std::floor(value / length) * length;
    // Keeps the result in [0, length): -30 over 360 gives 330, while a tiny negative value may
    // round up to 360 itself and becomes 0. So does the NaN from a zero length.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

// With length 3, value 4 gives 3 - |4 - 3| = 2, on the way back down.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

float DeltaAngle(float from, float to) {
    // From 10 to 350 the turn is 340, returned as -20. An exact half turn is 180, never -180.
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + (to < from ? -maxStep : maxStep);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    return glm::distance(from, to) <= maxStep ? to : from + Normalized(to - from) * maxStep;
}

// Needs no unit vectors and stays precise at small angles. Adding 0.0f turns a dot product of -0
// into +0, for which a zero vector gives 0 rather than 180.
float Angle(Vec3 a, Vec3 b) { return Degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b) + 0.0f)); }

Quat Euler(Vec3 angles) {
    // The rightmost factor acts first: roll, then pitch, then yaw. `EulerAngles` relies on this
    // order.
    return AngleAxis(angles.y, Axis::Up) * AngleAxis(angles.x, Axis::Right) * AngleAxis(angles.z, Axis::Forward);
}

Vec3 EulerAngles(Quat rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const double level = std::hypot(m[2].x, m[2].z);
    // Looking straight up or down, yaw and roll are the same turn: it is all read as yaw.
    const bool upright = level > 1e-5;
    const glm::dvec3 radians(std::atan2(-m[2].y, level),
                             upright ? std::atan2(m[2].x, m[2].z) : std::atan2(-m[0].z, m[0].x),
                             upright ? std::atan2(m[0].y, m[1].y) : 0);
    // Snaps noise to 0, so that -0.00001 does not come out as nearly 360.
    const auto wrapped = [](double degrees) { return std::abs(degrees) < 1e-4 ? 0 : Repeat(float(degrees), 360); };
    const glm::dvec3 degrees = glm::degrees(radians);
    return {wrapped(degrees.x), wrapped(degrees.y), wrapped(degrees.z)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    axis = Normalized(axis);
    return axis == Vec3(0) ? Quat() : glm::angleAxis(Radians(degrees), axis);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == Vec3(0)) return {};
    Vec3 right = Normalized(glm::cross(up, forward));
    if (right == Vec3(0)) right = AnyPerpendicular(forward);
    // The columns are right, up and forward. Up is recomputed, so the argument is only a hint and
    // need not be perpendicular to `forward`.
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 axis = Normalized(glm::cross(Normalized(from), Normalized(to)));
    // Parallel and opposite directions give no axis; any perpendicular one serves, as the turn is
    // then 0 or 180 degrees.
    return AngleAxis(Angle(from, to), axis == Vec3(0) ? AnyPerpendicular(Normalized(from)) : axis);
}

float Angle(Quat a, Quat b) {
    const Quat turn = glm::conjugate(a) * b;
    // q and -q are the same rotation, so the sign of w is dropped and the angle stays within 0 to
    // 180.
    return Degrees(2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

Quat Slerp(Quat from, Quat to, float t) { return t >= 1 ? to : glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    return angle <= maxDegrees ? to : Slerp(from, to, maxDegrees / angle);
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

void Bounds::Add(Vec3 point) { Add({point, point}); }

void Bounds::Add(const Bounds& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    if (IsEmpty()) return {};
    const Vec3 center = TransformPoint(matrix, Center());
    Vec3 reach(0);
    // Each axis adds its absolute reach, so the result encloses the turned box: a cube of size 2
    // turned by 45 degrees about one axis reaches 1.414 along the other two, not 1.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis])) * (Size()[axis] / 2);
    return {center - reach, center + reach};
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    const char* end = text.data() + text.size();
    unsigned value = 0;
    // Parsing stops at the first character that is not a hex digit, so "#12345G" is refused.
    if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return std::nullopt;
    // "#FF000080" splits into the colour FF0000 and alpha 128 / 255, about 0.5.
    return text.size() == 7 ? Hex(value) : Hex(value >> 8, float(value & 255) / 255);
}

} // namespace mt
