/*
 * Gives collision shapes their geometry and reports them to the engine, the 2D ones also to its
 * physics. On attach, a box or polygon left without size or points takes them from the object's
 * drawing first and is registered after that, so the geometry is settled by then. Point tests take
 * world coordinates, while outlines stay in the object's local units with the offset added.
 */
#include "platform/shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/physics2d.h"

namespace mg {

namespace {
// The drawing's extent on the object, or false when it has none.
bool DrawingExtent(const SceneObject* o, Vec2& min, Vec2& max) {
  auto* d = o->FindComponent<Drawable>();
  if (!d) return false;
  d->LocalExtent(min, max);
  // One side above zero is enough, so a flat line counts as a drawing.
  return max.x > min.x || max.y > min.y;
}
}  // namespace

// ---- Shape2D ----

void detail::ShapeFieldWritten(Shape2D* shape) {
  // A shape without physicsData is passed over, so its fields can be written before it has an
  // engine.
  if (shape && shape->physicsData) shape->GetEngine().Physics().ShapeEdited(shape);
}

void Shape2D::Describe(ClassBuilder<Shape2D>& c) {
  c.Field("isTrigger", &Shape2D::isTrigger).Field("offset", &Shape2D::offset);
}

void Shape2D::SetTrigger(bool t) {
  if (isTrigger == t) return;
  isTrigger = t;
  // Before attaching, only the flag is stored; OnAttach reports the shape later.
  if (IsAttached()) GetEngine().Physics().ShapeChanged(this, Enabled() && Object()->IsActiveInTree());
}

void Shape2D::OnAttach() {
  GetEngine().RegisterShape2D(this, true);
  GetEngine().Physics().ShapeChanged(this, Enabled() && Object()->IsActiveInTree());
}

void Shape2D::OnDetach() {
  GetEngine().RegisterShape2D(this, false);
  GetEngine().Physics().ShapeRemoved(this);
}

void Shape2D::OnEnabledChanged() {
  GetEngine().Physics().ShapeChanged(this, Enabled() && Object()->IsActiveInTree());
}

bool Shape2D::ToLocal(Vec2 world, Vec2& local) const {
  const SceneObject* o = Object();
  Vec3 s = o->WorldScale();
  // A scale of zero on either axis cannot be inverted, so no local point exists and the callers
  // report a miss.
  if (s.x == 0 || s.y == 0) return false;
  Vec3 l = o->InverseTransformPoint({world.x, world.y, o->WorldPosition().z});
  local = {l.x, l.y};
  return true;
}

// ---- BoxShape2D ----

void BoxShape2D::Describe(ClassBuilder<BoxShape2D>& c) { c.Field("size", &BoxShape2D::size); }

void BoxShape2D::OnAttach() {
  Vec2 lo, hi;
  // Both sides must be zero for the drawing to be used; a size of 0 by 2 is kept. An extent from
  // (-1, 0) to (3, 2) gives size 4 by 2 and offset (1, 1).
  if (size.x == 0 && size.y == 0 && DrawingExtent(Object(), lo, hi)) {
    size = {hi.x - lo.x, hi.y - lo.y};
    offset = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
  }
  Shape2D::OnAttach();
}

bool BoxShape2D::ContainsWorldPoint(Vec2 p) const {
  Vec2 l;
  if (!ToLocal(p, l)) return false;
  return std::fabs(l.x - offset.x) <= size.x / 2 && std::fabs(l.y - offset.y) <= size.y / 2;
}

std::vector<Vec2> BoxShape2D::LocalOutline() const {
  float hx = size.x / 2, hy = size.y / 2;
  return {{offset.x - hx, offset.y - hy}, {offset.x + hx, offset.y - hy},
          {offset.x + hx, offset.y + hy}, {offset.x - hx, offset.y + hy}};
}

// ---- CircleShape2D ----

void CircleShape2D::Describe(ClassBuilder<CircleShape2D>& c) { c.Field("radius", &CircleShape2D::radius); }

bool CircleShape2D::ContainsWorldPoint(Vec2 p) const {
  const SceneObject* o = Object();
  Vec3 s = o->WorldScale();
  // The larger axis scale sets the radius, so the shape stays a circle under uneven scale: radius
  // 2 with scale (1, -3) gives 6.
  float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  Vec3 c = o->TransformPoint({offset.x, offset.y, 0});
  float dx = p.x - c.x, dy = p.y - c.y;
  return dx * dx + dy * dy <= r * r;
}

std::vector<Vec2> CircleShape2D::LocalOutline() const {
  std::vector<Vec2> out;
  for (int i = 0; i < 16; ++i) {
    float a = static_cast<float>(i) * 2 * kPi / 16;
    out.push_back({offset.x + radius * std::cos(a), offset.y + radius * std::sin(a)});
  }
  return out;
}

// ---- PolygonShape2D ----

void PolygonShape2D::Describe(ClassBuilder<PolygonShape2D>& c) { c.Field("points", &PolygonShape2D::points); }

void PolygonShape2D::OnAttach() {
  if (points.empty()) {
    const Sprite* sprite = nullptr;
    if (auto* si = Object()->FindComponent<SpriteImage>()) sprite = si->sprite;
    // The atlas sprite is only a fallback for when no SpriteImage supplies a sprite.
    if (!sprite)
      if (auto* as = Object()->FindComponent<AtlasSprite>()) sprite = as->CurrentSprite();
    if (sprite) points = sprite->Outline();
  }
  Shape2D::OnAttach();
}

std::vector<Vec2> PolygonShape2D::LocalOutline() const {
  std::vector<Vec2> out = points;
  for (auto& p : out) p = p + offset;
  return out;
}

bool PolygonShape2D::ContainsWorldPoint(Vec2 p) const {
  if (points.size() < 3) return false;
  Vec2 l;
  if (!ToLocal(p, l)) return false;
  // The stored points leave out the offset, so the tested point is shifted back instead of every
  // corner.
  l = l - offset;
  bool inside = false;
  size_t n = points.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2& a = points[i];
    const Vec2& b = points[j];
    // Counts the edges crossed to the right of the point; an odd count means inside. The strict
    // comparison on both ends counts a shared corner once and skips level edges, which would
    // divide by zero below. In a square from (0, 0) to (2, 2), point (1, 1) passes only the edge
    // at x = 2, so it is inside.
    if ((a.y > l.y) != (b.y > l.y)) {
      float x = (b.x - a.x) * (l.y - a.y) / (b.y - a.y) + a.x;
      if (l.x < x) inside = !inside;
    }
  }
  return inside;
}

// ---- BoxShape (3D) ----

void BoxShape::Describe(ClassBuilder<BoxShape>& c) {
  c.Field("center", &BoxShape::center).Field("size", &BoxShape::size);
}

void BoxShape::OnAttach() {
  Vec2 lo, hi;
  if (size.x == 0 && size.y == 0 && DrawingExtent(Object(), lo, hi)) {
    // The drawing's extent has no depth, so z keeps its own value here and in center.
    size = {hi.x - lo.x, hi.y - lo.y, size.z};
    center = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, center.z};
  }
  GetEngine().RegisterShape3D(this, true);
}

void BoxShape::OnDetach() { GetEngine().RegisterShape3D(this, false); }

// Turns the ray into the box's rotation but applies the scale to the box, so distances along the
// ray keep their world length. Each axis then narrows the stretch of ray inside the box. From (0,
// 0, -5) along +z, a box of half size 1 at the origin gives 4 to 6, so the hit is at 4.
bool BoxShape::Raycast(const PickRay& ray, float maxDistance, float* distance) const {
  const SceneObject* o = Object();
  Quat inv = o->WorldRotation().Inverse();
  Vec3 scale = o->WorldScale();
  Vec3 origin = inv.Rotate(ray.Origin() - o->WorldPosition());
  Vec3 dir = inv.Rotate(ray.Direction());
  Vec3 c = center.Scaled(scale);
  Vec3 half{std::fabs(size.x * scale.x) / 2, std::fabs(size.y * scale.y) / 2,
            std::fabs(size.z * scale.z) / 2};
  float tmin = -kInfinity, tmax = kInfinity;
  const float o3[3] = {origin.x, origin.y, origin.z};
  const float d3[3] = {dir.x, dir.y, dir.z};
  const float lo[3] = {c.x - half.x, c.y - half.y, c.z - half.z};
  const float hi[3] = {c.x + half.x, c.y + half.y, c.z + half.z};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d3[i]) < 1e-9f) {
      // Parallel to this slab: inside it (edges included) or no hit. A flat box still counts.
      if (o3[i] < lo[i] || o3[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o3[i]) / d3[i];
    float t2 = (hi[i] - o3[i]) / d3[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // The box lies wholly behind the origin. An origin inside the box has a negative tmin and
  // reports distance 0.
  if (tmax < 0) return false;
  float t = std::max(tmin, 0.0f);
  if (t > maxDistance) return false;
  if (distance) *distance = t;
  return true;
}

bool RayHitsShape(const Shape3D* shape, const PickRay& ray, float maxDistance, float* distance) {
  // A box is registered on attach whether enabled or not, so its state has to be tested at each
  // query.
  if (!shape || shape->IsDestroyed() || !shape->Enabled() || !shape->Object() ||
      !shape->Object()->IsActiveInTree())
    return false;
  return shape->Raycast(ray, maxDistance, distance);
}

}  // namespace mg
