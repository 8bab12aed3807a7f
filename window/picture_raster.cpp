#include "window/picture_raster.h"

#include <algorithm>
#include <cmath>

namespace mg::window {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kShadowAlpha = 0.35f;

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

Rgba Premul(Color c) {
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  return {std::clamp(c.r, 0.0f, 1.0f) * a, std::clamp(c.g, 0.0f, 1.0f) * a, std::clamp(c.b, 0.0f, 1.0f) * a, a};
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Over(Rgba& dst, const Rgba& src, float cover) {
  if (!(cover > 0)) return;
  const float k = 1 - src.a * cover;
  dst.r = src.r * cover + dst.r * k;
  dst.g = src.g * cover + dst.g * k;
  dst.b = src.b * cover + dst.b * k;
  dst.a = src.a * cover + dst.a * k;
}

float Coverage(float distancePx) { return std::clamp(0.5f - distancePx, 0.0f, 1.0f); }

// Signed distances (negative inside), in the shape's own units.
float RectDistance(Vec2 p, Vec2 half, float corner) {
  const float r = std::min({corner, half.x, half.y});
  const float qx = std::fabs(p.x) - (half.x - r), qy = std::fabs(p.y) - (half.y - r);
  const float out = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return out + std::min(std::max(qx, qy), 0.0f) - r;
}

float EllipseDistance(Vec2 p, Vec2 half) {
  if (!(half.x > 0) || !(half.y > 0)) return 1e9f;
  const float k0 = std::hypot(p.x / half.x, p.y / half.y);
  const float k1 = std::hypot(p.x / (half.x * half.x), p.y / (half.y * half.y));
  if (!(k1 > 0)) return -std::min(half.x, half.y);
  return k0 * (k0 - 1) / k1;
}

float PolygonDistance(Vec2 p, const std::vector<Vec2>& pts) {
  float best = 1e30f;
  bool inside = false;
  const size_t n = pts.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 a = pts[j], b = pts[i];
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float len2 = ex * ex + ey * ey;
    float t = len2 > 0 ? ((p.x - a.x) * ex + (p.y - a.y) * ey) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    best = std::min(best, std::hypot(p.x - (a.x + ex * t), p.y - (a.y + ey * t)));
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ex) inside = !inside;
  }
  return inside ? -best : best;
}

float ShapeDistance(const PictureShape& s, Vec2 p) {
  switch (s.kind) {
    case PictureShape::Kind::Rect: return RectDistance(p, {s.size.x / 2, s.size.y / 2}, s.corner);
    case PictureShape::Kind::Ellipse: return EllipseDistance(p, {s.size.x / 2, s.size.y / 2});
    case PictureShape::Kind::Polygon: return PolygonDistance(p, s.points);
  }
  return 1e9f;
}

// The shape's own extent (y0..y1 also spans its gradient).
BoxBounds ShapeExtent(const PictureShape& s) {
  if (s.kind != PictureShape::Kind::Polygon) return {-s.size.x / 2, -s.size.y / 2, s.size.x / 2, s.size.y / 2};
  BoxBounds b{1e30f, 1e30f, -1e30f, -1e30f};
  for (const Vec2& p : s.points) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

// Layer space <-> box space: scale, then rotate, then offset.
struct Placement {
  float c = 1, s = 0;
  Vec2 scale{1, 1}, offset{0, 0};
  explicit Placement(const PictureLayer& l)
      : c(std::cos(l.rotation * kPi / 180)), s(std::sin(l.rotation * kPi / 180)), scale(l.scale), offset(l.offset) {}
  Vec2 ToBox(Vec2 q) const {
    const float x = q.x * scale.x, y = q.y * scale.y;
    return {offset.x + c * x - s * y, offset.y + s * x + c * y};
  }
  Vec2 ToLayer(Vec2 p) const {
    const float x = p.x - offset.x, y = p.y - offset.y;
    return {(c * x + s * y) / scale.x, (-s * x + c * y) / scale.y};
  }
  float Stretch() const { return std::sqrt(std::fabs(scale.x * scale.y)); }
  bool Flat() const { return !(std::fabs(scale.x) > 1e-6f) || !(std::fabs(scale.y) > 1e-6f); }
};

BoxBounds Grow(BoxBounds b, float by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

BoxBounds Union(BoxBounds a, BoxBounds b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

BoxBounds Placed(const Placement& pl, BoxBounds local) {
  BoxBounds out{1e30f, 1e30f, -1e30f, -1e30f};
  for (Vec2 q : {Vec2{local.x0, local.y0}, Vec2{local.x1, local.y0}, Vec2{local.x1, local.y1}, Vec2{local.x0, local.y1}}) {
    const Vec2 p = pl.ToBox(q);
    out.x0 = std::min(out.x0, p.x);
    out.y0 = std::min(out.y0, p.y);
    out.x1 = std::max(out.x1, p.x);
    out.y1 = std::max(out.y1, p.y);
  }
  return out;
}

// How far a shape's shadow falls (right and down) and how soft it is, in box units.
float ShadowShift(const PictureShape& s, const Placement& pl) {
  const BoxBounds e = ShapeExtent(s);
  return 0.05f * std::min(e.x1 - e.x0, e.y1 - e.y0) * pl.Stretch();
}

}  // namespace

PictureRaster::PictureRaster(const PictureFont* font) : font_(font && font->Ok() ? font : nullptr) {}

const PictureRaster::Glyph& PictureRaster::GlyphOf(uint32_t codePoint) {
  auto it = glyphs_.find(codePoint);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  GlyphBitmap bm;
  if (font_ && font_->Render(codePoint, bm)) {
    g.ok = true;
    g.w = bm.width;
    g.h = bm.height;
    g.premul.resize(bm.rgba.size());
    for (size_t i = 0; i < bm.rgba.size(); i += 4) {
      const float a = static_cast<float>(bm.rgba[i + 3]) / 255.0f;
      g.premul[i] = static_cast<float>(bm.rgba[i]) / 255.0f * a;
      g.premul[i + 1] = static_cast<float>(bm.rgba[i + 1]) / 255.0f * a;
      g.premul[i + 2] = static_cast<float>(bm.rgba[i + 2]) / 255.0f * a;
      g.premul[i + 3] = a;
    }
  }
  return glyphs_.emplace(codePoint, std::move(g)).first->second;
}

bool PictureRaster::LayerDrawable(const PictureLayer& layer) {
  return !layer.isGlyph || GlyphOf(layer.codePoint).ok;
}

bool PictureRaster::Drawable(const Picture& picture) {
  for (const PictureLayer& l : picture.layers)
    if (LayerDrawable(l)) return true;
  return false;
}

// A glyph fits its box (the sprite's size), aspect kept, centred.
BoxBounds PictureRaster::LocalBounds(const PictureLayer& layer, Vec2 boxSize) {
  if (!layer.isGlyph) return ShapeExtent(layer.shape);
  const Glyph& g = GlyphOf(layer.codePoint);
  if (!g.ok || g.h <= 0) return {};
  const float aspect = static_cast<float>(g.w) / static_cast<float>(g.h);
  const float w = std::min(boxSize.x, boxSize.y * aspect), h = aspect > 0 ? w / aspect : 0;
  return {-w / 2, -h / 2, w / 2, h / 2};
}

BoxBounds PictureRaster::Bounds(const Picture& picture, Vec2 boxSize) {
  BoxBounds all;
  for (const PictureLayer& l : picture.layers) {
    if (!LayerDrawable(l)) continue;
    const Placement pl(l);
    if (pl.Flat()) continue;
    BoxBounds local = LocalBounds(l, boxSize);
    if (local.Empty()) continue;
    if (!l.isGlyph && l.shape.hasLine) local = Grow(local, l.shape.lineWidth / 2);
    BoxBounds b = Placed(pl, local);
    if (!l.isGlyph && l.shape.shadow) {
      const float shift = ShadowShift(l.shape, pl);
      BoxBounds sb = Grow(b, shift);
      sb.x0 += shift;
      sb.x1 += shift;
      sb.y0 -= shift;
      sb.y1 -= shift;
      b = Union(b, sb);
    }
    all = Union(all, b);
  }
  return all;
}

RasterImage PictureRaster::Render(const Picture& picture, Vec2 boxSize, float ppu, int maxSide) {
  RasterImage img;
  const BoxBounds bb = Bounds(picture, boxSize);
  if (bb.Empty() || !(ppu > 0) || !std::isfinite(ppu)) return img;
  const float bw = bb.x1 - bb.x0, bh = bb.y1 - bb.y0;
  if (!std::isfinite(bw) || !std::isfinite(bh)) return img;
  ppu = std::min({ppu, static_cast<float>(maxSide) / bw, static_cast<float>(maxSide) / bh});
  const int W = std::clamp(static_cast<int>(std::ceil(bw * ppu)), 1, maxSide);
  const int H = std::clamp(static_cast<int>(std::ceil(bh * ppu)), 1, maxSide);
  const float sx = static_cast<float>(W) / bw, sy = static_cast<float>(H) / bh;  // pixels per unit
  const float px = std::sqrt(sx * sy);
  std::vector<Rgba> buf(static_cast<size_t>(W) * static_cast<size_t>(H));
  auto boxAt = [&](float i, float j) { return Vec2{bb.x0 + i / sx, bb.y1 - j / sy}; };
  // The pixel rectangle holding box bounds b.
  auto pixelsOf = [&](BoxBounds b, int& i0, int& j0, int& i1, int& j1) {
    i0 = std::clamp(static_cast<int>(std::floor((b.x0 - bb.x0) * sx)) - 1, 0, W);
    i1 = std::clamp(static_cast<int>(std::ceil((b.x1 - bb.x0) * sx)) + 1, 0, W);
    j0 = std::clamp(static_cast<int>(std::floor((bb.y1 - b.y1) * sy)) - 1, 0, H);
    j1 = std::clamp(static_cast<int>(std::ceil((bb.y1 - b.y0) * sy)) + 1, 0, H);
  };

  for (const PictureLayer& l : picture.layers) {
    if (!LayerDrawable(l)) continue;
    const Placement pl(l);
    if (pl.Flat()) continue;
    const BoxBounds local = LocalBounds(l, boxSize);
    if (local.Empty()) continue;
    const float stretch = pl.Stretch() * px;  // pixels per layer unit

    if (l.isGlyph) {
      const Glyph& g = GlyphOf(l.codePoint);
      const float gw = local.x1 - local.x0, gh = local.y1 - local.y0;
      // Source pixels per output pixel: above 1, several taps per pixel.
      const float ratio = static_cast<float>(g.w) / (gw * stretch);
      const int taps = static_cast<int>(std::ceil(std::clamp(ratio, 1.0f, 8.0f)));
      const Rgba tint = Premul(l.tint);
      auto sample = [&](float u, float v, Rgba& acc) {
        // Bilinear, transparent outside.
        const float x = u * static_cast<float>(g.w) - 0.5f, y = v * static_cast<float>(g.h) - 0.5f;
        if (!(x > -1) || !(y > -1) || !(x < static_cast<float>(g.w)) || !(y < static_cast<float>(g.h))) return;
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) {
            const int xi = x0 + dx, yi = y0 + dy;
            if (xi < 0 || yi < 0 || xi >= g.w || yi >= g.h) continue;
            const float w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
            const float* p = &g.premul[(static_cast<size_t>(yi) * static_cast<size_t>(g.w) + static_cast<size_t>(xi)) * 4];
            acc.r += p[0] * w;
            acc.g += p[1] * w;
            acc.b += p[2] * w;
            acc.a += p[3] * w;
          }
      };
      int i0, j0, i1, j1;
      pixelsOf(Placed(pl, local), i0, j0, i1, j1);
      const float inv = 1.0f / static_cast<float>(taps * taps);
      for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i) {
          Rgba acc;
          for (int ty = 0; ty < taps; ++ty)
            for (int tx = 0; tx < taps; ++tx) {
              const Vec2 q = pl.ToLayer(boxAt(static_cast<float>(i) + (static_cast<float>(tx) + 0.5f) / static_cast<float>(taps),
                                              static_cast<float>(j) + (static_cast<float>(ty) + 0.5f) / static_cast<float>(taps)));
              sample((q.x - local.x0) / gw, (local.y1 - q.y) / gh, acc);
            }
          const Rgba src{acc.r * inv * tint.r, acc.g * inv * tint.g, acc.b * inv * tint.b, acc.a * inv * tint.a};
          Over(buf[static_cast<size_t>(j) * static_cast<size_t>(W) + static_cast<size_t>(i)], src, 1);
        }
      continue;
    }

    const PictureShape& s = l.shape;
    const float half = s.hasLine ? s.lineWidth / 2 : 0;
    BoxBounds placed = Placed(pl, Grow(local, half));
    if (s.shadow) {
      const float shift = ShadowShift(s, pl);
      const float soft = std::max(shift * px, 1.0f);  // pixels
      BoxBounds sb = Grow(placed, shift);
      sb.x0 += shift;
      sb.x1 += shift;
      sb.y0 -= shift;
      sb.y1 -= shift;
      int i0, j0, i1, j1;
      pixelsOf(sb, i0, j0, i1, j1);
      const Rgba shade{0, 0, 0, kShadowAlpha * std::clamp(l.tint.a, 0.0f, 1.0f) * std::clamp(std::max(s.top.a, s.bottom.a), 0.0f, 1.0f)};
      for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i) {
          const Vec2 p = boxAt(static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f);
          const Vec2 q = pl.ToLayer({p.x - shift, p.y + shift});
          const float d = (ShapeDistance(s, q) - half) * stretch;
          Over(buf[static_cast<size_t>(j) * static_cast<size_t>(W) + static_cast<size_t>(i)], shade,
               std::clamp(0.5f - d / soft, 0.0f, 1.0f));
        }
    }
    int i0, j0, i1, j1;
    pixelsOf(placed, i0, j0, i1, j1);
    const float span = local.y1 - local.y0;
    const Color line = s.line * l.tint;
    const Rgba lineP = Premul(line);
    for (int j = j0; j < j1; ++j)
      for (int i = i0; i < i1; ++i) {
        const Vec2 q = pl.ToLayer(boxAt(static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f));
        const float d = ShapeDistance(s, q) * stretch;
        const float outer = Coverage(d - half * stretch);
        if (!(outer > 0)) continue;
        const float inner = s.hasLine ? Coverage(d + half * stretch) : outer;
        const float t = span > 0 ? std::clamp((local.y1 - q.y) / span, 0.0f, 1.0f) : 0;
        const Rgba fill = Premul(Mix(s.top, s.bottom, t) * l.tint);
        Rgba& dst = buf[static_cast<size_t>(j) * static_cast<size_t>(W) + static_cast<size_t>(i)];
        if (s.hasLine) {
          // The fill inside, the line over the band around the edge.
          Over(dst, fill, inner);
          Over(dst, lineP, outer - inner);
        } else {
          Over(dst, fill, outer);
        }
      }
  }

  img.width = W;
  img.height = H;
  img.rgba.resize(buf.size() * 4);
  for (size_t k = 0; k < buf.size(); ++k) {
    const Rgba& p = buf[k];
    const float a = std::clamp(p.a, 0.0f, 1.0f);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    img.rgba[k * 4 + 0] = byte(a > 0 ? p.r / a : 0);
    img.rgba[k * 4 + 1] = byte(a > 0 ? p.g / a : 0);
    img.rgba[k * 4 + 2] = byte(a > 0 ? p.b / a : 0);
    img.rgba[k * 4 + 3] = byte(a);
  }
  return img;
}

}  // namespace mg::window
