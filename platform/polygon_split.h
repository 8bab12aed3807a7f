// Splitting a polygon outline into convex pieces of a few points each, as physics engines take
// them. Pure geometry in the outline's own units.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/math.h"

namespace mg::polygon {

float Cross(Vec2 a, Vec2 b);
// Above 0 for a counter-clockwise outline.
float SignedArea(const std::vector<Vec2>& p);
// Drops non-finite points, repeated points and points on a straight run; empty when fewer than
// three are left.
std::vector<Vec2> CleanOutline(const std::vector<Vec2>& in);
// Every turn strictly to the left.
bool IsConvexCcw(const std::vector<Vec2>& p);

// Counter-clockwise convex chunks of 3 to maxPoints points that together cover the outline
// (either winding). A convex outline of up to maxPoints points is one chunk, a larger convex one
// a fan around its first point; a concave one is ear-clipped and the triangles merged back
// while the union stays convex. Empty for an outline without area; an outline that crosses
// itself gives the triangles found before the clipping got stuck.
std::vector<std::vector<Vec2>> SplitConvex(const std::vector<Vec2>& outline, size_t maxPoints);

}  // namespace mg::polygon
