#include "platform/render_list.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/media.h"

namespace mg {

namespace {

enum : uint8_t { kNone, kImage, kAtlas, kText, kLine, kEmitter };

// m holds columns, the images of the x, y and z axes: with m[0] = (0, 1, 0), the vector (2, 0, 0)
// becomes (0, 2, 0).
Vec3 Mul(const Vec3 (&m)[3], Vec3 v) { return m[0] * v.x + m[1] * v.y + m[2] * v.z; }

Color SpriteColor(const Sprite* s) { return s ? s->color : Color{}; }

uint8_t KindOfClass(const ClassInfo& cls) {
  if (cls.IsA(SpriteImage::StaticClass())) return kImage;
  if (cls.IsA(AtlasSprite::StaticClass())) return kAtlas;
  if (cls.IsA(BitmapText::StaticClass())) return kText;
  if (cls.IsA(Polyline::StaticClass())) return kLine;
  if (cls.IsA(ParticleEmitter::StaticClass())) return kEmitter;
  return kNone;
}

// The sprite and colours of a component of that kind on an object of that tint.
DrawnLook Look(const Component* c, uint8_t kind, Color tint) {
  DrawnLook look;
  look.tint = tint;
  switch (kind) {
    case kImage: {
      auto* img = static_cast<const SpriteImage*>(c);
      look.sprite = img->sprite;
      look.color = img->color;
      break;
    }
    case kAtlas: {
      auto* atlas = static_cast<const AtlasSprite*>(c);
      look.sprite = atlas->CurrentSprite();
      if (auto* anim = c->Object()->FindComponent<FrameAnimator>(); anim && atlas->spriteSet)
        if (int id = anim->ShownSpriteId(); id >= 0) look.sprite = atlas->spriteSet->SpriteById(id);
      look.color = atlas->color;
      break;
    }
    case kText:
      look.color = static_cast<const BitmapText*>(c)->color;
      break;
    case kLine:
      look.color = static_cast<const Polyline*>(c)->color;
      break;
    default:  // a burst has no colour of its own
      break;
  }
  return look;
}

}  // namespace

DrawnLook LookOf(const Component& drawing) {
  return Look(&drawing, KindOfClass(drawing.Class()), drawing.Object()->Tint());
}

bool InView(const DrawItem& item, const SceneCamera& camera) {
  const Vec2 screen = camera.ScreenSize();
  const Vec3 lo = camera.ScreenToWorld({0, 0, 0});
  const Vec3 hi = camera.ScreenToWorld({screen.x, screen.y, 0});
  float minX = item.corners[0].x, maxX = minX, minY = item.corners[0].y, maxY = minY;
  for (const Vec3& p : item.corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return maxX >= lo.x && minX <= hi.x && maxY >= lo.y && minY <= hi.y;
}

// An object's world transform: p_world = m * p_local + t.
struct RenderList::Frame {
  Vec3 m[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 t;
  Vec3 Apply(Vec3 p) const { return Mul(m, p) + t; }
};

uint8_t RenderList::KindOf(const ClassInfo& cls) {
  for (auto& [c, k] : kinds_)
    if (c == &cls) return k;
  const uint8_t k = KindOfClass(cls);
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
  if (!obj->ActiveSelf() || obj->IsDestroyed()) return;
  Frame f;
  const Quat q = obj->LocalRotation();
  const Vec3 s = obj->LocalScale();
  const Vec3 local[3] = {q.Rotate({s.x, 0, 0}), q.Rotate({0, s.y, 0}), q.Rotate({0, 0, s.z})};
  for (int i = 0; i < 3; ++i) f.m[i] = Mul(parent.m, local[i]);
  f.t = parent.Apply(obj->LocalPosition());

  const Color tint = obj->Tint();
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
    lo = {-sp->pivot.x * sp->size.x, -sp->pivot.y * sp->size.y};
    hi = {lo.x + sp->size.x, lo.y + sp->size.y};
  };

  for (const auto& holder : obj->Components()) {
    const Component* c = holder.get();
    if (c->IsDestroyed() || !c->Enabled()) continue;
    Vec2 lo, hi;
    const uint8_t kind = KindOf(c->Class());
    const DrawnLook look = Look(c, kind, tint);
    switch (kind) {
      case kImage: {
        auto* img = static_cast<const SpriteImage*>(c);
        if (!img->shown || !look.sprite) break;
        spriteRect(look.sprite, lo, hi);
        DrawItem& d = add(c, DrawKind::Sprite, img->drawOrder, lo, hi);
        d.sprite = look.sprite;
        d.color = SpriteColor(look.sprite) * look.color * look.tint;
        break;
      }
      case kAtlas: {
        auto* atlas = static_cast<const AtlasSprite*>(c);
        if (!look.sprite) break;
        spriteRect(look.sprite, lo, hi);
        DrawItem& d = add(c, DrawKind::Sprite, atlas->drawOrder, lo, hi);
        d.sprite = look.sprite;
        d.color = SpriteColor(look.sprite) * look.color * look.tint;
        break;
      }
      case kText: {
        auto* text = static_cast<const BitmapText*>(c);
        if (text->text.empty()) break;
        text->LocalExtent(lo, hi);
        DrawItem& d = add(c, DrawKind::Text, text->drawOrder, lo, hi);
        d.text = &text->text;
        d.lineHeight = text->lineHeight;
        d.color = look.Drawn();
        break;
      }
      case kLine: {
        auto* line = static_cast<const Polyline*>(c);
        if (line->points.size() < 2) break;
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
        d.color = look.Drawn();
        d.width = line->width;
        d.firstPoint = static_cast<uint32_t>(points_.size());
        d.pointCount = static_cast<uint32_t>(line->points.size());
        points_.insert(points_.end(), line->points.begin(), line->points.end());
        break;
      }
      case kEmitter: {
        auto* em = static_cast<const ParticleEmitter*>(c);
        if (!em->IsPlaying()) break;
        DrawItem& d = add(c, DrawKind::Burst, em->drawOrder, {-0.5f, -0.5f}, {0.5f, 0.5f});
        d.color = look.Drawn();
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
