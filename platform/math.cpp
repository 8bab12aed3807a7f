/*
 * Converts between Euler degrees, quaternions and look directions. RotationFromAngles and
 * AnglesFromRotation both depend on the order y * x * z, so they must change together. Angles read
 * back are wrapped, and may be split differently between y and z than the ones given.
 */
#include "platform/math.h"

#include <algorithm>

namespace mg {

namespace {
// The axis must have unit length for the result to be a unit quaternion; 90 degrees about z gives
// (0, 0, 0.707, 0.707).
Quat AxisAngle(Vec3 axis, float degrees) {
  float h = degrees * kDegToRad * 0.5f;
  float s = std::sin(h);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}
}  // namespace

float WrapDegrees(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative such as -1e-6 becomes exactly 360 in the addition above.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Quat RotationFromAngles(Vec3 d) {
  if (d.x == 0 && d.y == 0) return AxisAngle({0, 0, 1}, d.z);  // the common 2D turn
  // z first, then x, then y.
  return AxisAngle({0, 1, 0}, d.y) * AxisAngle({1, 0, 0}, d.x) * AxisAngle({0, 0, 1}, d.z);
}

Vec3 AnglesFromRotation(Quat q) {
  // Inverse of RotationFromAngles (y * x * z).
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  // Rounding can push the sine just past 1, where asin gives NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float x, y, z;
  // Near x = 90 or -90 the y and z turns share an axis, so y takes both: (90, 30, 10) comes back
  // as (90, 20, 0).
  if (std::fabs(sinX) > 0.99999f) {
    x = std::asin(sinX);
    y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    z = 0;
  } else {
    x = std::asin(sinX);
    y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  auto clean = [](float deg) {
    float w = WrapDegrees(deg);
    // Snap values a rounding step away from a whole degree count.
    float r = std::round(w);
    if (std::fabs(w - r) < 1e-3f) w = r;
    return w >= 360.0f ? 0.0f : w;
  };
  return {clean(x * kRadToDeg), clean(y * kRadToDeg), clean(z * kRadToDeg)};
}

Quat RotationLookingAlong(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() == 0) return Quat::Identity();
  Vec3 r = up.Cross(f);
  if (r.SqrLength() < 1e-12f) {
    // Up parallel to forward: pick any right axis.
    r = Vec3{1, 0, 0}.Cross(f);
    if (r.SqrLength() < 1e-12f) r = Vec3{0, 1, 0}.Cross(f);
  }
  r = r.Normalized();
  Vec3 u = f.Cross(r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // The branches keep the divisor s away from zero: a half turn about y has trace -1 and takes the
  // m11 branch with s = 4.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q;
}

}  // namespace mg
