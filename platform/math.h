// Vectors, colours, rotations and rays used by the engine layer and the game.
#pragma once

#include <cmath>
#include <limits>

namespace mg {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr float Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
  constexpr Vec3 Cross(Vec3 o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  float Length() const { return std::sqrt(Dot(*this)); }
  constexpr float SqrLength() const { return Dot(*this); }
  Vec3 Normalized() const {
    float l = Length();
    return l > 1e-12f ? *this * (1.0f / l) : Vec3{};
  }
  constexpr Vec2 XY() const { return {x, y}; }
};

// Colours are plain floats and are never clamped.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

// Unit quaternion.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {}; }
  constexpr Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
  constexpr bool operator==(const Quat&) const = default;
  Vec3 Rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = u.Cross(v) * 2.0f;
    return v + t * w + u.Cross(t);
  }
  bool IsIdentity() const { return x == 0 && y == 0 && z == 0; }
};

// Euler angles in degrees, applied z first, then x, then y (a 2D game turns about z only).
Quat RotationFromAngles(Vec3 degrees);
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 AnglesFromRotation(Quat q);
// Rotation whose z axis points along forward and whose y axis leans towards up.
Quat RotationLookingAlong(Vec3 forward, Vec3 up = {0, 1, 0});
// Wraps an angle into [0, 360).
float WrapDegrees(float a);

struct Bounds {
  Vec3 min, max;
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
};

// A ray with a unit direction; the drags, the gun and the buttons pick with it.
class PickRay {
 public:
  PickRay() = default;
  PickRay(Vec3 origin, Vec3 direction) : origin_(origin) { SetDirection(direction); }
  Vec3 Origin() const { return origin_; }
  Vec3 Direction() const { return direction_; }
  void SetOrigin(Vec3 o) { origin_ = o; }
  void SetDirection(Vec3 d) { direction_ = d.Normalized(); }
  Vec3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

 private:
  Vec3 origin_;
  Vec3 direction_{0, 0, 1};
};

}  // namespace mg
