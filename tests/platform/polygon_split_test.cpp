/*
 * Splits outlines with SplitConvex and judges the pieces from outside. The table-driven test
 * compares the pieces with the outline by count, size, convexity, area and a grid of sample
 * points, with an even-odd test of its own as the judge. Small helpers build the regular,
 * star-shaped and reversed outlines for the table. The tests after it cover input points that add
 * nothing, outlines without area and an outline that crosses itself.
 */
#include "platform/polygon_split.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using mg::Vec2;
using Outline = std::vector<Vec2>;
using mg::polygon::SplitConvex;

// Even-odd point-in-polygon test.
bool Inside(const Outline& p, Vec2 q) {
  bool in = false;
  // j trails i by one and starts at the last point, so the closing edge is tested too. A
  // horizontal edge fails the first condition, which keeps the division below from having a zero
  // divisor.
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    if ((p[i].y > q.y) != (p[j].y > q.y) &&
        q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      in = !in;
  return in;
}

Outline Regular(int n, float r) {
  Outline p;
  for (int i = 0; i < n; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

Outline Star(int points) {
  Outline p;
  for (int i = 0; i < 2 * points; ++i) {
    float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
    // Odd corners sit at radius 0.4 and even ones at 1, so Star(5) has ten corners, and the five
    // inner ones bend inwards.
    float r = i % 2 ? 0.4f : 1.0f;
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

Outline Reversed(Outline p) { return {p.rbegin(), p.rend()}; }

struct SplitCase {
  const char* name;
  Outline outline;
  size_t maxPoints;
  size_t chunks;  // how many pieces
};

// GoogleTest calls this when it prints a parameter; without it a failing case would show the
// struct as raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class PolygonSplit : public ::testing::TestWithParam<SplitCase> {};

// The pieces are convex, small enough, counter-clockwise, and cover the outline exactly: same
// area, and a point is in a piece when (and only when) it is inside the outline.
TEST_P(PolygonSplit, ConvexPiecesCoverTheOutlineExactly) {
  const SplitCase& c = GetParam();
  auto pieces = SplitConvex(c.outline, c.maxPoints);
  ASSERT_EQ(pieces.size(), c.chunks);
  double area = 0;
  for (auto& piece : pieces) {
    EXPECT_GE(piece.size(), 3u);
    EXPECT_LE(piece.size(), c.maxPoints);
    EXPECT_TRUE(mg::polygon::IsConvexCcw(piece));
    area += mg::polygon::SignedArea(piece);
  }
  // The pieces are counter-clockwise while some outlines in the table are clockwise, so only the
  // size of the outline's area is compared.
  EXPECT_NEAR(area, std::fabs(mg::polygon::SignedArea(c.outline)), 1e-4);
  // The grid reaches past the radius-1 outlines around the origin and past the L, which ends at 2.
  // No sample falls on 0, 1 or 2, where the L has its edges.
  for (float x = -1.05f; x <= 2.1f; x += 0.0937f)
    for (float y = -1.05f; y <= 2.1f; y += 0.0871f) {
      int in = 0;
      // An overlap would count 2 here and a gap 0, even where the two cancel out in the area sum.
      for (auto& piece : pieces) in += Inside(piece, {x, y});
      EXPECT_EQ(in, Inside(c.outline, {x, y}) ? 1 : 0) << "at " << x << ", " << y;
    }
}

const Outline kL{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

// Cutting n corners into triangles gives n - 2 of them: 4 for the hexagon and 8 for the ten-corner
// star at limit 3. At limit 8 a 12-gon can give one piece of 8 corners and one of 6, two of them
// shared.
INSTANTIATE_TEST_SUITE_P(
    Outlines, PolygonSplit,
    ::testing::Values(SplitCase{"Triangle", {{0, 0}, {1, 0}, {0, 1}}, 8, 1},
                      SplitCase{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 8, 1},
                      SplitCase{"OctagonFitsOnePiece", Regular(8, 1), 8, 1},
                      SplitCase{"LargeConvexIsAFan", Regular(12, 1), 8, 2},
                      SplitCase{"TinyLimitFan", Regular(6, 1), 3, 4},
                      SplitCase{"LShape", kL, 8, 2},
                      SplitCase{"ClockwiseLShape", Reversed(kL), 8, 2},
                      SplitCase{"StarMergesTriangles", Star(5), 8, 5},
                      SplitCase{"StarWithTriangleLimit", Star(5), 3, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolygonSplitEdges, PointsThatAddNothingAreDropped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Repeated corners, a point on an edge and a non-finite point: still the unit square.
  auto pieces = SplitConvex({{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {nan, 1}, {1, 1}, {0, 1}}, 8);
  ASSERT_EQ(pieces.size(), 1u);
  // The lists are compared element by element, so the first corner and the order have to survive
  // as well.
  EXPECT_EQ(pieces[0], (Outline{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

TEST(PolygonSplitEdges, NoAreaGivesNoPieces) {
  // No points, too few points, points on one line, and a path that runs back over itself.
  for (const Outline& o : {Outline{}, Outline{{0, 0}, {1, 1}}, Outline{{0, 0}, {1, 1}, {2, 2}},
                           Outline{{0, 0}, {1, 0}, {1, 0}, {0, 0}}})
    EXPECT_TRUE(SplitConvex(o, 8).empty());
}

TEST(PolygonSplitEdges, ACrossingOutlineGivesConvexPiecesAndStops) {
  // A bow tie: the ear clipping gets stuck; what it found is still usable.
  auto pieces = SplitConvex({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 8);
  for (auto& piece : pieces) EXPECT_TRUE(mg::polygon::IsConvexCcw(piece));
}

}  // namespace
