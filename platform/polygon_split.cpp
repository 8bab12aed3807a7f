/*
 * Turns a polygon outline into small convex pieces, working only on the points passed in and
 * keeping no state between calls. SplitConvex drives the rest: it cleans the outline, turns it
 * counter-clockwise, then either cuts a convex outline into a fan or clips a concave one into
 * triangles and merges them. The order matters, because the convexity and ear tests read a left
 * turn as convex, which holds only for counter-clockwise points.
 */
#include "platform/polygon_split.h"

#include <algorithm>
#include <cmath>

namespace mg::polygon {

namespace {
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, taken in double because large products nearly cancel. The square (0,0), (2,0),
// (2,2), (0,2) adds 0 + 4 + 4 + 0 = 8 and gives 4; the reverse order gives -4.
float SignedArea(const std::vector<Vec2>& p) {
  double a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % n];
    a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
  }
  return static_cast<float>(a / 2);
}

std::vector<Vec2> CleanOutline(const std::vector<Vec2>& in) {
  std::vector<Vec2> p;
  p.reserve(in.size());
  float extent = 0;
  for (const Vec2& v : in) {
    if (!Finite(v)) continue;
    extent = std::max({extent, std::fabs(v.x), std::fabs(v.y)});
    p.push_back(v);
  }
  // The tolerance follows the largest coordinate: an extent of 1000 gives about 0.001. The floor
  // keeps it above zero when all points lie at the origin.
  const float tol = std::max(extent, 1e-6f) * 1e-6f;
  bool changed = true;
  // Dropping a point changes the turn at its neighbours, so passes repeat until one removes
  // nothing.
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      size_t n = p.size();
      const Vec2& a = p[(i + n - 1) % n];
      const Vec2& b = p[i];
      const Vec2& c = p[(i + 1) % n];
      Vec2 ab = b - a, bc = c - b;
      bool same = ab.SqrLength() <= tol * tol;
      bool straight = std::fabs(Cross(ab, bc)) <= tol * (ab.Length() + bc.Length());
      if (same || straight) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
        // Looks at this slot again, now holding the next point. At 0 the unsigned index wraps and
        // the loop's ++i brings it back to 0.
        --i;
      }
    }
  }
  if (p.size() < 3) p.clear();
  return p;
}

bool IsConvexCcw(const std::vector<Vec2>& p) {
  for (size_t i = 0, n = p.size(); i < n; ++i)
    if (Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) <= 0) return false;
  return true;
}

namespace {

// Expects a counter-clockwise triangle. Points on an edge count as inside, so a vertex touching
// the cut blocks the ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon. On an outline that crosses itself it stops
// with the triangles found so far.
std::vector<std::vector<Vec2>> Triangulate(std::vector<Vec2> p) {
  std::vector<std::vector<Vec2>> out;
  while (p.size() > 3) {
    size_t n = p.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if (Cross(b - a, c - b) <= 0) continue;  // reflex
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        // Another vertex at a corner's position would count as inside and block the ear, so it is
        // passed over.
        if (p[j] == a || p[j] == b || p[j] == c) continue;
        if (InTriangle(p[j], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) return out;
  }
  if (p.size() == 3 && SignedArea(p) > 0) out.push_back(p);
  return out;
}

// Joins neighbouring convex chunks while the union stays convex and within maxPoints.
void MergeChunks(std::vector<std::vector<Vec2>>& chunks, size_t maxPoints) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < chunks.size() && !merged; ++i) {
      for (size_t j = i + 1; j < chunks.size() && !merged; ++j) {
        const auto& a = chunks[i];
        const auto& b = chunks[j];
        // The two shared corners count once in the union: two triangles give 3 + 3 - 2 = 4 points.
        if (a.size() + b.size() - 2 > maxPoints) continue;
        // A shared edge: a[k] -> a[k+1] equals b[m+1] -> b[m].
        for (size_t k = 0; k < a.size() && !merged; ++k) {
          Vec2 u = a[k], v = a[(k + 1) % a.size()];
          for (size_t m = 0; m < b.size(); ++m) {
            // Both chunks run counter-clockwise, so neighbours walk their common edge in opposite
            // directions.
            if (!(b[m] == v && b[(m + 1) % b.size()] == u)) continue;
            std::vector<Vec2> joined;
            for (size_t s = 0; s < a.size(); ++s) joined.push_back(a[(k + 1 + s) % a.size()]);
            // joined runs v ... u; continue with b after u, up to before v.
            for (size_t s = 2; s < b.size(); ++s) joined.push_back(b[(m + s) % b.size()]);
            if (IsConvexCcw(joined)) {
              chunks[i] = std::move(joined);
              // Moves the chunks after j down, so b no longer names the same chunk; merged ends
              // the loops and the search starts over.
              chunks.erase(chunks.begin() + static_cast<long>(j));
              merged = true;
            }
            break;
          }
        }
      }
    }
  }
}

}  // namespace

std::vector<std::vector<Vec2>> SplitConvex(const std::vector<Vec2>& outline, size_t maxPoints) {
  // With a limit of 2 the fan below would never advance.
  const size_t limit = std::max<size_t>(maxPoints, 3);
  std::vector<Vec2> p = CleanOutline(outline);
  if (p.empty()) return {};
  float area = SignedArea(p);
  // Written as a negation so that a NaN area is refused too.
  if (!(std::fabs(area) > 0)) return {};
  if (area < 0) std::reverse(p.begin(), p.end());
  std::vector<std::vector<Vec2>> chunks;
  if (IsConvexCcw(p)) {
    if (p.size() <= limit) return {p};
    // Fan of sub-polygons around the first point.
    for (size_t s = 1; s + 1 < p.size();) {
      // With 10 points and a limit of 8, the first chunk is p[0] with p[1] to p[7], the second
      // p[0] with p[7] to p[9]. Starting again at e makes neighbours share an edge and leaves no
      // gap.
      size_t e = std::min(s + limit - 2, p.size() - 1);
      std::vector<Vec2> chunk{p[0]};
      for (size_t i = s; i <= e; ++i) chunk.push_back(p[i]);
      chunks.push_back(std::move(chunk));
      s = e;
    }
    return chunks;
  }
  chunks = Triangulate(p);
  MergeChunks(chunks, limit);
  return chunks;
}


}  // namespace mg::polygon
