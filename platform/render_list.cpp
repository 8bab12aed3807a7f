/*
 * Flattens the live scene tree into draw items sorted for painting. Build clears the two output
 * lists and sends each root through Visit, which goes depth first, hands every object's world
 * transform down to its children and appends an item per drawn component. Class checks are
 * remembered in kinds_ across builds. Items hold raw pointers to components, objects, sprites and
 * strings, so a list is good only while those live.
 */
#include "platform/render_list.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/media.h"

namespace mg {

namespace {

enum : uint8_t { kNone, kImage, kAtlas, kText, kLine, kEmitter };

// m holds columns, the images of the x, y and z axes: with m[0] = (0, 1, 0), the vector (2, 0, 0)
// becomes (0, 2, 0).
Vec3 Mul(const Vec3 (&m)[3], Vec3 v) { return m[0] * v.x + m[1] * v.y + m[2] * v.z; }

Color SpriteColor(const Sprite* s) { return s ? s->color : Color{}; }

}  // namespace

// An object's world transform: p_world = m * p_local + t.
struct RenderList::Frame {
  Vec3 m[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 t;
  Vec3 Apply(Vec3 p) const { return Mul(m, p) + t; }
};

// Finds the class by address and runs the IsA tests only the first time; kNone is stored as well,
// so classes that draw nothing are not tested again.
uint8_t RenderList::KindOf(const ClassInfo& cls) {
  for (auto& [c, k] : kinds_)
    if (c == &cls) return k;
  uint8_t k = kNone;
  if (cls.IsA(SpriteImage::StaticClass())) k = kImage;
  else if (cls.IsA(AtlasSprite::StaticClass())) k = kAtlas;
  else if (cls.IsA(BitmapText::StaticClass())) k = kText;
  else if (cls.IsA(Polyline::StaticClass())) k = kLine;
  else if (cls.IsA(ParticleEmitter::StaticClass())) k = kEmitter;
  kinds_.emplace_back(&cls, k);
  return k;
}

void RenderList::Build(const Engine& engine) {
  items_.clear();
  points_.clear();
  const double now = engine.GameTime();
  Frame top;
  for (const SceneObject* root : engine.RootObjects()) Visit(root, top, now);
  // Line items keep indices into points_, which is not sorted, so they survive the reordering.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.drawOrder < b.drawOrder; });
}

void RenderList::Visit(const SceneObject* obj, const Frame& parent, double now) {
  // Leaving here skips the children too, which is how an inactive parent hides its whole subtree.
  if (!obj->ActiveSelf() || obj->IsDestroyed()) return;
  Frame f;
  const Quat q = obj->LocalRotation();
  const Vec3 s = obj->LocalScale();
  const Vec3 local[3] = {q.Rotate({s.x, 0, 0}), q.Rotate({0, s.y, 0}), q.Rotate({0, 0, s.z})};
  // Carrying full matrices keeps the skew that a rotated child gets under an unevenly scaled
  // parent.
  for (int i = 0; i < 3; ++i) f.m[i] = Mul(parent.m, local[i]);
  f.t = parent.Apply(obj->LocalPosition());

  const Color tint = obj->Tint();
  // The returned reference is good only until the next append to items_, so each case fills its
  // item before going on.
  auto add = [&](const Component* c, DrawKind kind, int order, Vec2 lo, Vec2 hi) -> DrawItem& {
    DrawItem& d = items_.emplace_back();
    d.kind = kind;
    d.drawOrder = order;
    d.source = c;
    d.object = obj;
    d.corners[0] = f.Apply({lo.x, lo.y, 0});
    d.corners[1] = f.Apply({hi.x, lo.y, 0});
    d.corners[2] = f.Apply({hi.x, hi.y, 0});
    d.corners[3] = f.Apply({lo.x, hi.y, 0});
    return d;
  };
  auto spriteRect = [](const Sprite* sp, Vec2& lo, Vec2& hi) {
    // The pivot is a fraction of the size: size (2, 4) with pivot (0.5, 0) gives lo (-1, 0) and hi
    // (1, 4).
    lo = {-sp->pivot.x * sp->size.x, -sp->pivot.y * sp->size.y};
    hi = {lo.x + sp->size.x, lo.y + sp->size.y};
  };

  for (const auto& holder : obj->Components()) {
    const Component* c = holder.get();
    if (c->IsDestroyed() || !c->Enabled()) continue;
    Vec2 lo, hi;
    switch (KindOf(c->Class())) {
      case kImage: {
        auto* img = static_cast<const SpriteImage*>(c);
        if (!img->shown || !img->sprite) break;
        spriteRect(img->sprite, lo, hi);
        DrawItem& d = add(c, DrawKind::Sprite, img->drawOrder, lo, hi);
        d.sprite = img->sprite;
        d.color = SpriteColor(img->sprite) * img->color * tint;
        break;
      }
      case kAtlas: {
        auto* atlas = static_cast<const AtlasSprite*>(c);
        const Sprite* sp = atlas->CurrentSprite();
        // An animator's frame wins over CurrentSprite; a negative id keeps the current sprite.
        if (auto* anim = obj->FindComponent<FrameAnimator>(); anim && atlas->spriteSet)
          if (int id = anim->ShownSpriteId(); id >= 0) sp = atlas->spriteSet->SpriteById(id);
        if (!sp) break;
        spriteRect(sp, lo, hi);
        DrawItem& d = add(c, DrawKind::Sprite, atlas->drawOrder, lo, hi);
        d.sprite = sp;
        d.color = SpriteColor(sp) * atlas->color * tint;
        break;
      }
      case kText: {
        auto* text = static_cast<const BitmapText*>(c);
        if (text->text.empty()) break;
        text->LocalExtent(lo, hi);
        DrawItem& d = add(c, DrawKind::Text, text->drawOrder, lo, hi);
        d.text = &text->text;
        d.lineHeight = text->lineHeight;
        d.color = text->color * tint;
        break;
      }
      case kLine: {
        auto* line = static_cast<const Polyline*>(c);
        if (line->points.size() < 2) break;
        // The bounds and the points are in world space already, so the item is filled by hand: add
        // would apply f to them.
        Bounds b = line->WorldBounds();
        DrawItem& d = items_.emplace_back();
        d.kind = DrawKind::Line;
        d.drawOrder = line->drawOrder;
        d.source = c;
        d.object = obj;
        d.corners[0] = {b.min.x, b.min.y, b.min.z};
        d.corners[1] = {b.max.x, b.min.y, b.min.z};
        d.corners[2] = {b.max.x, b.max.y, b.max.z};
        d.corners[3] = {b.min.x, b.max.y, b.max.z};
        d.color = line->color * tint;
        d.width = line->width;
        // Taken before the insert: with 5 points stored and 3 coming, firstPoint is 5 and
        // pointCount 3.
        d.firstPoint = static_cast<uint32_t>(points_.size());
        d.pointCount = static_cast<uint32_t>(line->points.size());
        points_.insert(points_.end(), line->points.begin(), line->points.end());
        break;
      }
      case kEmitter: {
        auto* em = static_cast<const ParticleEmitter*>(c);
        if (!em->IsPlaying()) break;
        DrawItem& d = add(c, DrawKind::Burst, em->drawOrder, {-0.5f, -0.5f}, {0.5f, 0.5f});
        d.color = tint;
        d.age = static_cast<float>(now - em->StartedAt());
        d.duration = em->duration;
        break;
      }
      default:
        break;
    }
  }
  for (const auto& child : obj->Children()) Visit(child.get(), f, now);
}

}  // namespace mg
