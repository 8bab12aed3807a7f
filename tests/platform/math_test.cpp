/*
 * Checks the math types by their effect on points and by exact values: rotations built from angles
 * in degrees or from a forward direction, colour products and pick rays. Rotations are mostly
 * judged by where they send a vector.
 */
#include <gtest/gtest.h>

#include "platform/math.h"

using namespace mg;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The wrapped angles are what should come back, with negative or repeated turns folded into one:
// -90 returns as 270, and 2520 is seven full turns and returns as 0.
struct AnglesCase {
  Vec3 angles;
  Vec3 wrapped;
};

class AnglesRoundTrip : public ::testing::TestWithParam<AnglesCase> {};

TEST_P(AnglesRoundTrip, AnglesComeBackWrapped) {
  const auto& c = GetParam();
  Quat q = RotationFromAngles(c.angles);
  // The tolerance is in degrees here and wider than the one for points.
  ExpectNear(AnglesFromRotation(q), c.wrapped, 2e-3f);
  // Same rotation either way.
  Vec3 p{0.3f, -1.2f, 2.0f};
  ExpectNear(q.Rotate(p), RotationFromAngles(c.wrapped).Rotate(p));
}

INSTANTIATE_TEST_SUITE_P(Cases, AnglesRoundTrip,
                         ::testing::Values(AnglesCase{{0, 0, 90}, {0, 0, 90}},
                                           AnglesCase{{0, 0, -90}, {0, 0, 270}},
                                           AnglesCase{{0, 0, 2520}, {0, 0, 0}},
                                           AnglesCase{{30, 0, 0}, {30, 0, 0}},
                                           AnglesCase{{10, 20, 30}, {10, 20, 30}},
                                           AnglesCase{{0, 45, 0}, {0, 45, 0}}));

TEST(Rotation, ZFirstThenXThenY) {
  // A 90 degree turn about z, then 90 about x: the x axis goes to y, then y goes to z.
  Quat q = RotationFromAngles({90, 0, 90});
  ExpectNear(q.Rotate({1, 0, 0}), {0, 0, 1});
}

TEST(Rotation, LookingAlongPutsZOnForwardAndYTowardsUp) {
  Quat q = RotationLookingAlong({1, 0, 0}, {0, 0, 1});
  ExpectNear(q.Rotate({0, 0, 1}), {1, 0, 0});
  ExpectNear(q.Rotate({0, 1, 0}), {0, 0, 1});
  // Up parallel to forward still gives a proper rotation.
  Quat r = RotationLookingAlong({0, 0, 2}, {0, 0, 1});
  ExpectNear(r.Rotate({0, 0, 1}), {0, 0, 1});
  // The fallback for a parallel up must still have unit length, or Rotate could scale points.
  EXPECT_NEAR(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w, 1, 1e-5);
  // A zero forward has no direction to follow, so the exact identity is expected.
  EXPECT_EQ(RotationLookingAlong({0, 0, 0}), Quat::Identity());
}

TEST(Colors, AreNotClamped) {
  Color c = Color{2, -1, 0.5f, 3} * Color{0.5f, 2, 2, 1};
  EXPECT_EQ(c, (Color{1, -2, 1, 3}));
}

TEST(Rays, DirectionIsNormalised) {
  PickRay r({1, 2, 3}, {0, 3, 4});
  // {0, 3, 4} has length 5, so it becomes {0, 0.6, 0.8}. Distance 5 then lands at {1, 2 + 3, 3 +
  // 4}; with the raw direction it would be {1, 17, 23}.
  ExpectNear(r.Direction(), {0, 0.6f, 0.8f});
  ExpectNear(r.GetPoint(5), {1, 5, 7});
}

}  // namespace
